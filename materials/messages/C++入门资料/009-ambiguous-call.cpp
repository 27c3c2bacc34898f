// show has overloads for long and for double, and main calls it with the int 10.
void show(long x) { }
void show(double x) { }
int main()
{
    show(10);
    return 0;
}
