/*
 * Point p() declares a function that returns a Point, and main then calls p.show().
 */
#include <iostream>
using namespace std;

class Point
{
    int x = 0, y = 0;

public:
    void show() const { cout << x << "," << y << endl; }
};

int main()
{
    Point p();
    p.show();
    return 0;
}
