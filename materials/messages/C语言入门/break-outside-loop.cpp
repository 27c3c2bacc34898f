/*
 * Executes break under an if testing n > 3, then prints n.
 */
#include <stdio.h>

int main()
{
    int n = 5;
    if (n > 3)
        break;
    printf("%d\n", n);
    return 0;
}
