/*
 * Prints a greeting line through printf and returns zero.
 */
#include <stdio.h>

int main()
{
    printf("ÄãºÃ\n")£»
    return 0;
}
