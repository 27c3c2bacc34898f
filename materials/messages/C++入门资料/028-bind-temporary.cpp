// operator+ takes non-const references, and in a + b + a the temporary result of a + b is passed
// on to it.
class Money {
public:
    Money(int y) : yuan(y) {}
    int yuan;
};

Money operator+(Money &a, Money &b)
{
    return Money(a.yuan + b.yuan);
}

int main()
{
    Money a(5), b(6);
    Money c = a + b + a;
    return c.yuan;
}
