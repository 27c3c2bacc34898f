/*
 * Loops five times, printing *a and then incrementing the array name a.
 */
#include <stdio.h>

int main()
{
    int a[5] = {1, 2, 3, 4, 5};
    int i;
    for (i = 0; i < 5; i++) {
        printf("%d ", *a);
        a++;
    }
    return 0;
}
