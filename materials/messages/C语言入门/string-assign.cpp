/*
 * Assigns the literal Li Lei to char array name, then prints name with %s.
 */
#include <stdio.h>

int main()
{
    char name[20];
    name = "Li Lei";
    printf("%s\n", name);
    return 0;
}
