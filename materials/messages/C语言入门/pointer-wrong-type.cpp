// Initializes int pointers p from int a and q from the address of double d.
int main()
{
    int a = 10;
    double d = 2.5;
    int *p = a;
    int *q = &d;
    return 0;
}
