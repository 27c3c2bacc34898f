/*
 * Computes s from i++ + i++, then stores i++ into a[i] and prints s, i and a[3].
 */
#include <stdio.h>

int main()
{
    int a[5] = {0};
    int i = 1;
    int s = i++ + i++;
    a[i] = i++;
    printf("%d %d %d\n", s, i, a[3]);
    return 0;
}
