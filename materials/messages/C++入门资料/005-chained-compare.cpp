/*
 * With x = 50, 0 < x yields 1, and 1 < 10 holds, so small is printed.
 */
#include <iostream>
int main()
{
    int x = 50;
    if (0 < x < 10)
        std::cout << "small\n";
    return 0;
}
