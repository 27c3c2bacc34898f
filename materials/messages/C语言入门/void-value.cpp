/*
 * print_line writes n dashes and a newline; main stores its result in m and prints m.
 */
#include <stdio.h>

void print_line(int n)
{
    for (int i = 0; i < n; i++)
        putchar('-');
    putchar('\n');
}

int main()
{
    int m = print_line(5);
    printf("%d\n", m);
    return 0;
}
