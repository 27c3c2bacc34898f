// Initializes a bool from the name True, then returns 0 or 1 depending on it.
int main()
{
    bool ok = True;
    return ok ? 0 : 1;
}
