/*
 * main prints square(5); square, defined after main, returns x * x.
 */
#include <stdio.h>

int main()
{
    printf("%d\n", square(5));
    return 0;
}

int square(int x)
{
    return x * x;
}
