// Stores the address of the whole five-int array in a pointer to int.
int main()
{
    int a[5] = {1, 2, 3, 4, 5};
    int *p = &a;
    return *p;
}
