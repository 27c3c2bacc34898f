// Declares an int pointer with no initializer, then writes 5 through it.
int main()
{
    int *p;
    *p = 5;
    return 0;
}
