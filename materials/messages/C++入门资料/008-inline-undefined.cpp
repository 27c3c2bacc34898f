// Declares twice as inline without a body, and main returns twice(4).
inline int twice(int x);
int main()
{
    return twice(4);
}
