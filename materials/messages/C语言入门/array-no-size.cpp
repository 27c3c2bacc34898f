/*
 * Declares an int array a with empty brackets and no initializer.
 */
#include <stdio.h>

int main()
{
    int a[];
    return 0;
}
