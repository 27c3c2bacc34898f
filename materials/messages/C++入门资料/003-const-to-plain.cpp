// Stores the address of a constant in a plain int pointer, then writes 6 through it.
int main()
{
    const int N = 5;
    int *p = &N;
    *p = 6;
    return 0;
}
