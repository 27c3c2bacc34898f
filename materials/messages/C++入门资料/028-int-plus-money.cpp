// The converting constructor lets the member operator+ handle a + 3, and main also writes 3 + a.
class Money {
public:
    Money(int y) : yuan(y) {}
    Money operator+(const Money &b) const { return Money(yuan + b.yuan); }
    int yuan;
};

int main()
{
    Money a(5);
    Money b = a + 3;
    Money c = 3 + a;
    return b.yuan + c.yuan;
}
