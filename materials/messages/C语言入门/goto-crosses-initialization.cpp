/*
 * Jumps with goto past the initialization of count to a label that prints count.
 */
#include <stdio.h>

int main()
{
    goto finish;
    int count = 0;
finish:
    printf("%d\n", count);
    return 0;
}
