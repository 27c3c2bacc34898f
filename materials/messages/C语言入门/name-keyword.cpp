/*
 * Declares a variable named int with the value 5.
 */
#include <stdio.h>

int main()
{
    int int = 5;
    return 0;
}
