// Declares an int reference with nothing bound to it, then returns 0.
int main()
{
    int &r;
    return 0;
}
