/*
 * Initializes char c from the multi-character constant 'AB' and prints it with %c.
 */
#include <stdio.h>

int main()
{
    char c = 'AB';
    printf("%c\n", c);
    return 0;
}
