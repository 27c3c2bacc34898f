/*
 * bigger returns a reference to its local maximum m, and main prints bigger(3, 7).
 */
#include <iostream>
using namespace std;

int &bigger(int a, int b)
{
    int m = a > b ? a : b;
    return m;
}

int main()
{
    cout << bigger(3, 7) << endl;
    return 0;
}
