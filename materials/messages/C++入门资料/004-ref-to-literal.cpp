// twice doubles an int through a non-const reference, and main passes the literal 5.
void twice(int &x) { x *= 2; }
int main()
{
    twice(5);
    return 0;
}
