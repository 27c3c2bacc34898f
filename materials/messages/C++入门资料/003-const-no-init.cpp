// Declares a constant int N with no initializer, then returns 0.
int main()
{
    const int N;
    return 0;
}
