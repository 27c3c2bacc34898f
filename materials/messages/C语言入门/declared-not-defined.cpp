/*
 * Declares add(int, int) and prints add(2, 3) from main.
 */
#include <stdio.h>

int add(int a, int b);

int main()
{
    printf("%d\n", add(2, 3));
    return 0;
}
