// Point's copy constructor takes a non-const reference, and main copies the const Point a with it.
class Point
{
    int x, y;

public:
    Point(int px, int py) : x(px), y(py) {}
    Point(Point &other) : x(other.x), y(other.y) {}
};

int main()
{
    const Point a(1, 2);
    Point b(a);
    return 0;
}
