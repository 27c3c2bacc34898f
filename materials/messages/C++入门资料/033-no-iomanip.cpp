/*
 * Prints 3.14159 through cout after the setprecision(3) manipulator, then returns zero.
 */
#include <iostream>
using namespace std;

int main()
{
    cout << setprecision(3) << 3.14159 << endl;
    return 0;
}
