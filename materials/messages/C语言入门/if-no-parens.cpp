/*
 * Tests x > 0, with x set to 5, and prints one line when it holds.
 */
#include <stdio.h>

int main()
{
    int x = 5;
    if x > 0
        printf("ÕıÊı\n");
    return 0;
}
