// Student has an id and a 20-char name; main sets a, copies it to b and compares them with ==.
struct Student {
    int id;
    char name[20];
};

int main()
{
    struct Student a, b;
    a.id = 1;
    a.name = "Tom";
    b = a;
    if (a == b)
        return 1;
    return 0;
}
