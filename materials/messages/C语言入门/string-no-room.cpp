/*
 * Initializes a five-char array from the literal hello and prints it with %s.
 */
#include <stdio.h>

int main()
{
    char s[5] = "hello";
    printf("%s\n", s);
    return 0;
}
