// makeValue returns a reference to its local x, and main returns that reference.
int &makeValue()
{
    int x = 42;
    return x;
}
int main()
{
    return makeValue();
}
