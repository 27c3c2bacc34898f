/*
 * main assigns 5 to total and returns zero.
 */
#include <stdio.h>

int main()
{
    total = 5;
    return 0;
}
