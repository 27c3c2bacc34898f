/*
 * Holds three literals as const char pointers, assigns R to the first character, then prints it.
 */
#include <iostream>
using namespace std;

int main()
{
    const char *colors[] = { "red", "green", "blue" };
    colors[0][0] = 'R';
    cout << colors[0] << endl;
    return 0;
}
