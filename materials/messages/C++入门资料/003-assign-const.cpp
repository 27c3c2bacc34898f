// Declares the constant MONTHS as 12, then assigns 13 to it.
int main()
{
    const int MONTHS = 12;
    MONTHS = 13;
    return 0;
}
