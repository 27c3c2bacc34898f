// Rectangle declares area, and a separate free function named area reads width and height.
class Rectangle
{
    double width, height;

public:
    double area();
};

double area()
{
    return width * height;
}

int main()
{
    Rectangle r;
    return r.area() > 0;
}
