int sum(int n)
{
    return n + sum(n - 1);   /* ÍüÁËĞ´ if (n == 0) return 0; */
}

int main()
{
    return sum(10);
}
