// Fraction converts from int and converts to double, so f + 1 could use either the friend
// operator+ or the built-in addition of doubles.
class Fraction {
public:
    Fraction(int n) : num(n), den(1) {}
    operator double() const { return (double)num / den; }
    friend Fraction operator+(const Fraction &a, const Fraction &b)
    {
        return Fraction(a.num * b.den + b.num * a.den);
    }
private:
    int num, den;
};

int main()
{
    Fraction f(3);
    double d = f + 1;
    return (int)d;
}
