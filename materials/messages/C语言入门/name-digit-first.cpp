/*
 * Declares an int named 2num, initialized to 5.
 */
#include <stdio.h>

int main()
{
    int 2num = 5;
    return 0;
}
