/*
 * Passes a greeting string to a function named print, then returns zero.
 */
#include <stdio.h>

int main()
{
    print("ÄãºÃ£¬CÓïÑÔ£¡\n");
    return 0;
}
