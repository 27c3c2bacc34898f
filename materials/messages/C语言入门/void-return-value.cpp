/*
 * hello, declared void, prints a greeting and then executes return 1; main calls it.
 */
#include <stdio.h>

void hello()
{
    printf("ÄãºÃ\n");
    return 1;
}

int main()
{
    hello();
    return 0;
}
