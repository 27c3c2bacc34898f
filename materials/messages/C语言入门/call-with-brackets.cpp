// Declares sum over an int array; main calls it with d[] and 5.
int sum(int a[], int n);

int main()
{
    int d[5] = {1, 2, 3, 4, 5};
    return sum(d[], 5);
}
