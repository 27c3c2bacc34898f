// Point declares a constructor that returns void and a destructor that takes an int.
class Point
{
    int x, y;

public:
    void Point(int px, int py) { x = px; y = py; }
    ~Point(int n) {}
};

int main()
{
    return 0;
}
