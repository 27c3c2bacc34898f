/*
 * Increments i in a do-while loop while i < 5, then prints i.
 */
#include <stdio.h>

int main()
{
    int i = 0;
    do {
        i++;
    } while (i < 5)
    printf("%d\n", i);
    return 0;
}
