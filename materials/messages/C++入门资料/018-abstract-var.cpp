// Shape has only the pure virtual area, and main defines a variable of type Shape.
class Shape
{
public:
    virtual double area() const = 0;
};

int main()
{
    Shape s;
    return 0;
}
