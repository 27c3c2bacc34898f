/*
 * Declares a and applies the ++ operator to the literal 5.
 */
#include <stdio.h>

int main()
{
    int a = 1;
    5++;
    return 0;
}
