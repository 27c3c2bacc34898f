/*
 * Declares an int matrix m with both bounds empty, initialized from two rows of two.
 */
#include <stdio.h>

int main()
{
    int m[][] = {{1, 2}, {3, 4}};
    return 0;
}
