/*
 * Assigns array a to array b, then prints b's first element.
 */
#include <stdio.h>

int main()
{
    int a[3] = {1, 2, 3};
    int b[3];
    b = a;
    printf("%d\n", b[0]);
    return 0;
}
