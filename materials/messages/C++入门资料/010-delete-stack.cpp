// Applies delete to a pointer that holds the address of the local x.
int main()
{
    int x = 5;
    int *p = &x;
    delete p;
    return 0;
}
