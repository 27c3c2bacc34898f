/*
 * Computes t = a * 2 in an inner block, printing t inside and after that block.
 */
#include <stdio.h>

int main()
{
    int a = 5;
    {
        int t = a * 2;
        printf("%d\n", t);
    }
    printf("%d\n", t);
    return 0;
}
