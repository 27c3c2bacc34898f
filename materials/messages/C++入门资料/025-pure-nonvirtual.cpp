// Shape marks its non-virtual member area with the pure specifier = 0.
class Shape {
public:
    double area() const = 0;
};

int main()
{
    return 0;
}
