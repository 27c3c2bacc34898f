// Brace-initializes a Date that has three members with four values, then returns day.
struct Date
{
    int year, month, day;
};

int main()
{
    Date d = { 2024, 2, 30, 12 };
    return d.day;
}
