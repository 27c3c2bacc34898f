/*
 * Calls printf with the character constant 'A' as its only argument.
 */
#include <stdio.h>

int main()
{
    printf('A');
    return 0;
}
