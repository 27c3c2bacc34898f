/*
 * Stores 5 through p, declared without an initializer, then prints *p.
 */
#include <stdio.h>

int main()
{
    int *p;
    *p = 5;
    printf("%d\n", *p);
    return 0;
}
