// clear writes zero into each of n elements through a pointer-to-const parameter.
void clear(const int *a, int n)
{
    for (int i = 0; i < n; i++)
        a[i] = 0;
}
int main()
{
    int d[3] = {1, 2, 3};
    clear(d, 3);
}
