/*
 * Declares const N as 10, assigns 20 to it, then prints N.
 */
#include <stdio.h>

int main()
{
    const int N = 10;
    N = 20;
    printf("%d\n", N);
    return 0;
}
