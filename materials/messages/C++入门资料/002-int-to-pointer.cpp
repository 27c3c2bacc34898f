// Swaps two ints through pointers, and main passes the ints a and b themselves.
void swapByPointer(int *px, int *py)
{
    int t = *px; *px = *py; *py = t;
}
int main()
{
    int a = 3, b = 7;
    swapByPointer(a, b);
}
