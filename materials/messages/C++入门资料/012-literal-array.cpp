/*
 * Initializes an array of plain char pointers from three literals, then prints the first one.
 */
#include <iostream>
using namespace std;

int main()
{
    char *colors[] = { "red", "green", "blue" };
    cout << colors[0] << endl;
    return 0;
}
