/*
 * Sets x to 6 and prints a line when the expression x & 1 == 0 holds.
 */
#include <stdio.h>

int main()
{
    int x = 6;
    if (x & 1 == 0)
        printf("Å¼Êý\n");
    return 0;
}
