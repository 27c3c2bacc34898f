/*
 * Initializes a 2x3 matrix from three rows of values and prints m[0][0].
 */
#include <stdio.h>

int main()
{
    int m[2][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    printf("%d\n", m[0][0]);
    return 0;
}
