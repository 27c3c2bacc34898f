/*
 * Applies % to double x = 7.5 and 2, storing the result in int r.
 */
#include <stdio.h>

int main()
{
    double x = 7.5;
    int r = x % 2;
    printf("%d\n", r);
    return 0;
}
