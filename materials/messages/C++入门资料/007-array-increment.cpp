// Applies ++ to the array a, then assigns array a to array b.
int main()
{
    int a[5] = {1, 2, 3, 4, 5};
    int b[5];
    a++;
    b = a;
    return 0;
}
