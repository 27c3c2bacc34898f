/*
 * Declares an int x, applies << to cin and >> to cout with it.
 */
#include <iostream>
using namespace std;

int main()
{
    int x;
    cin << x;
    cout >> x;
    return 0;
}
