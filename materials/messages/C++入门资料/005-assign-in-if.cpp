/*
 * The condition assigns 5 to x, and because 5 is nonzero, five is printed.
 */
#include <iostream>
int main()
{
    int x = 3;
    if (x = 5)
        std::cout << "five\n";
    return 0;
}
