// Initializes with braces a Point whose x and y are private, the default in a class.
class Point
{
    int x, y;
};

int main()
{
    Point p = { 1, 2 };
    return 0;
}
