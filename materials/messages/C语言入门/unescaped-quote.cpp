/*
 * Prints He said hi, with the inner double quotes written straight inside the printf literal.
 */
#include <stdio.h>

int main()
{
    printf("He said "hi"\n");
    return 0;
}
