// operator+ is a non-const member, and main adds with the const Money a on the left.
class Money {
public:
    Money(int y) : yuan(y) {}
    Money operator+(const Money &b) { return Money(yuan + b.yuan); }
    int yuan;
};

int main()
{
    const Money a(5);
    Money b(7);
    Money c = a + b;
    return c.yuan;
}
