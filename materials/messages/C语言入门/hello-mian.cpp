/*
 * Defines a function named mian that prints a greeting and returns zero.
 */
#include <stdio.h>

int mian()
{
    printf("ÄãºÃ£¬CÓïÑÔ£¡\n");
    return 0;
}
