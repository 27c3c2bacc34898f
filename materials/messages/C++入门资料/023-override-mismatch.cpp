/*
 * Shape's draw is const, while Circle's draw, which is marked override, is not const.
 */
#include <iostream>
using namespace std;

class Shape {
public:
    virtual void draw() const { cout << "Shape" << endl; }
};

class Circle : public Shape {
public:
    void draw() override { cout << "Circle" << endl; }
};

int main()
{
    Circle c;
    c.draw();
    return 0;
}
