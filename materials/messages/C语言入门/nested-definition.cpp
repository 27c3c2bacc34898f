/*
 * Defines twice, returning 2 * x, inside main and prints twice(4).
 */
#include <stdio.h>

int main()
{
    int twice(int x)
    {
        return 2 * x;
    }
    printf("%d\n", twice(4));
    return 0;
}
