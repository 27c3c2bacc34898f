// sum adds the first n elements of a, n being sizeof(a) / sizeof(a[0]); main passes a five-int
// array.
int sum(int a[])
{
    int n = sizeof(a) / sizeof(a[0]);   /* ´í£ºµÃµ½ 8/4 = 2 */
    int i, s = 0;
    for (i = 0; i < n; i++)
        s += a[i];
    return s;
}

int main()
{
    int d[5] = {1, 2, 3, 4, 5};
    return sum(d);
}
