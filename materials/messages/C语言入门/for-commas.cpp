/*
 * Prints i in a for loop whose header separates its parts with commas.
 */
#include <stdio.h>

int main()
{
    int i;
    for (i = 0, i < 5, i++)
        printf("%d\n", i);
    return 0;
}
