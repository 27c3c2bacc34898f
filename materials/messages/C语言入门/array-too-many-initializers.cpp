/*
 * Initializes a three-int array from four values and prints its first element.
 */
#include <stdio.h>

int main()
{
    int a[3] = {1, 2, 3, 4};
    printf("%d\n", a[0]);
    return 0;
}
