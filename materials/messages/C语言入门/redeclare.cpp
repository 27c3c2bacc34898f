/*
 * Declares int a twice in main, as 1 and then 2, and prints a.
 */
#include <stdio.h>

int main()
{
    int a = 1;
    int a = 2;
    printf("%d\n", a);
    return 0;
}
