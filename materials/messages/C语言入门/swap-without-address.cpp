// swap exchanges the ints behind two pointers; main calls it with x and y themselves.
void swap(int *a, int *b)
{
    int t = *a;
    *a = *b;
    *b = t;
}

int main()
{
    int x = 1, y = 2;
    swap(x, y);
    return 0;
}
