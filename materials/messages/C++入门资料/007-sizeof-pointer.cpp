/*
 * Prints sizeof(p) divided by sizeof(int), which is 2 where pointers take 8 bytes and ints take 4.
 */
#include <iostream>
int main()
{
    int a[5] = {1, 2, 3, 4, 5};
    int *p = a;
    std::cout << sizeof(p) / sizeof(p[0]) << '\n';
    return 0;
}
