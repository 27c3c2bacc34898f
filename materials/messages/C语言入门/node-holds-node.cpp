// Node holds an int and a member of type struct Node itself.
struct Node {
    int data;
    struct Node next;
};

int main()
{
    return 0;
}
