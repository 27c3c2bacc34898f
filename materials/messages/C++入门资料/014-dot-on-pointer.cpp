/*
 * Reads the member x with a dot through q, which points to p.
 */
#include <iostream>
using namespace std;

struct Point
{
    int x;
    int y;
};

int main()
{
    Point p = { 1, 2 };
    Point *q = &p;
    cout << q.x << endl;
    return 0;
}
