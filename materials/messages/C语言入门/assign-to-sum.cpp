/*
 * Assigns 10 to the expression a + b, where a is 1 and b is 2.
 */
#include <stdio.h>

int main()
{
    int a = 1, b = 2;
    a + b = 10;
    return 0;
}
