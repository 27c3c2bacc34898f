// Point has only a constructor taking two ints; main builds one Point with arguments and one
// without.
class Point
{
    int x, y;

public:
    Point(int px, int py) : x(px), y(py) {}
};

int main()
{
    Point a(1, 2);
    Point b;
    return 0;
}
