// Declares the reference r with nothing bound to it, then assigns a to it.
int main()
{
    int a = 5;
    int &r;
    r = a;
    return 0;
}
