/*
 * Reads two ints with scanf, passing &a &b after the format.
 */
#include <stdio.h>

int main()
{
    int a, b;
    scanf("%d %d", &a &b);
    return 0;
}
