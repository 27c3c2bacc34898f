// operator+ returns a reference to its local Money sum, and main adds the Moneys holding 5 and 7.
class Money {
public:
    Money(int y) : yuan(y) {}
    Money &operator+(const Money &b) const
    {
        Money sum(yuan + b.yuan);
        return sum;
    }
    int yuan;
};

int main()
{
    Money a(5), b(7);
    Money c = a + b;
    return c.yuan;
}
