/*
 * Defines SQUARE with a space before (x) and prints SQUARE(5) with %d.
 */
#include <stdio.h>
#define SQUARE (x) ((x) * (x))

int main()
{
    printf("%d\n", SQUARE(5));
    return 0;
}
