/*
 * Initializes a char pointer-to-pointer from a 3-by-8 char table, then prints row 0.
 */
#include <iostream>
using namespace std;

int main()
{
    char table[3][8] = { "red", "green", "blue" };
    char **pp = table;
    cout << pp[0] << endl;
    return 0;
}
