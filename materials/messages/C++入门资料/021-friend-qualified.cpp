// Point declares a free function dist2 as its friend; dist2 is then defined with the Point::
// qualifier and returns the squared distance.
class Point
{
    double x, y;

public:
    Point(double px, double py) : x(px), y(py) {}
    friend double dist2(const Point &a, const Point &b);
};

double Point::dist2(const Point &a, const Point &b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

int main()
{
    return 0;
}
