/*
 * Assigns the name getchar to char c and echoes c with putchar.
 */
#include <stdio.h>

int main()
{
    char c;
    c = getchar;
    putchar(c);
    return 0;
}
