/*
 * main jumps with goto to label end and otherwise returns zero.
 */
#include <stdio.h>

int main()
{
    goto end;
    return 0;
}
