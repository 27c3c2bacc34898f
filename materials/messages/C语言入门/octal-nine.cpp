/*
 * Initializes month from the literal 09 and prints it with %d.
 */
#include <stdio.h>

int main()
{
    int month = 09;
    printf("%d\n", month);
    return 0;
}
