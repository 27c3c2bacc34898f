// Square overrides area but not perimeter, and main defines a variable of type Square.
class Shape {
public:
    virtual double area() const = 0;
    virtual double perimeter() const = 0;
    virtual ~Shape() {}
};

class Square : public Shape {
public:
    double area() const override { return 4.0; }
};

int main()
{
    Square q;
    return 0;
}
