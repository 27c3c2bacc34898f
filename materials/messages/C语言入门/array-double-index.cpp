/*
 * Indexes a five-int array with double i, set to 2, and prints the element.
 */
#include <stdio.h>

int main()
{
    int a[5] = {10, 20, 30, 40, 50};
    double i = 2;
    printf("%d\n", a[i]);
    return 0;
}
