/*
 * Streams a Point, which has two int members, directly to cout.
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
    cout << p << endl;
    return 0;
}
