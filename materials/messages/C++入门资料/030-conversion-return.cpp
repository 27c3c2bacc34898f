// Fraction declares a conversion to double returning 0.5; main just returns zero.
class Fraction {
public:
    double operator double() const { return 0.5; }
};

int main()
{
    return 0;
}
