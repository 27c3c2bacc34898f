// Copies a Date into b, then compares a and b with ==.
struct Date
{
    int year, month, day;
};

int main()
{
    Date a = { 2024, 1, 1 };
    Date b = a;
    if (a == b)
        return 1;
    return 0;
}
