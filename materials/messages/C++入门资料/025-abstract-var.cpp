// main defines a variable of type Shape, whose member area is pure virtual.
class Shape {
public:
    virtual double area() const = 0;
    virtual ~Shape() {}
};

int main()
{
    Shape s;
    return 0;
}
