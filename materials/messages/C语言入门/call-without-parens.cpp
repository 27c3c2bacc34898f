/*
 * print_title prints a heading; main names print_title as a bare statement and returns.
 */
#include <stdio.h>

void print_title()
{
    printf("== ÐÇºÅÈý½ÇÐÎ ==\n");
}

int main()
{
    print_title;
    return 0;
}
