// Initializes a zeroed 3x4 int array, then binds it to an int pointer and an int (*)[3].
int main()
{
    int a[3][4] = {0};
    int *p = a;
    int (*q)[3] = a;
    return 0;
}
