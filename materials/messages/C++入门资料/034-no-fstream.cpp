/*
 * Opens a.txt through an ofstream named out and writes the number 1.
 */
#include <iostream>
using namespace std;

int main()
{
    ofstream out("a.txt");
    out << 1;
    return 0;
}
