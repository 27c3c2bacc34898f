/*
 * Copies hello world, 12 bytes with its terminator, into an array of four chars.
 */
#include <cstring>
#include <iostream>
int main()
{
    char small[4];
    strcpy(small, "hello world");
    std::cout << small << '\n';
    return 0;
}
