// Allocates ten ints with new[], sets the first one, then releases them with plain delete.
int main()
{
    int *a = new int[10];
    a[0] = 1;
    delete a;
    return 0;
}
