// Defines operator+ for two ints and returns their difference instead of their sum.
int operator+(int a, int b)
{
    return a - b;
}

int main()
{
    return 0;
}
