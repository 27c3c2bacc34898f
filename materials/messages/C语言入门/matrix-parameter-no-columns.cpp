// show takes a matrix with both bounds empty plus a row count and does nothing.
void show(int m[][], int rows)
{
}

int main()
{
    return 0;
}
