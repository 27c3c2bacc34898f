/*
 * Includes iostream and streams hello and endl to cout, then returns zero.
 */
#include <iostream>

int main()
{
    cout << "hello" << endl;
    return 0;
}
