/*
 * Initializes char c from the string literal "A" and prints c with %c.
 */
#include <stdio.h>

int main()
{
    char c = "A";
    printf("%c\n", c);
    return 0;
}
