/*
 * max returns the larger of a and b; main prints max(3).
 */
#include <stdio.h>

int max(int a, int b)
{
    return a > b ? a : b;
}

int main()
{
    printf("%d\n", max(3));
    return 0;
}
