/*
 * Prints i from 0 to 2 in a for loop that declares i, then prints i after it.
 */
#include <stdio.h>

int main()
{
    for (int i = 0; i < 3; i++) {
        printf("%d\n", i);
    }
    printf("%d\n", i);
    return 0;
}
