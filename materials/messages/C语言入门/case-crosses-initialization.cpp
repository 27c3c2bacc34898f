/*
 * Switches on n; case 1 declares k = n * 10 and prints it, case 2 prints a line.
 */
#include <stdio.h>

int main()
{
    int n = 1;
    switch (n) {
    case 1:
        int k = n * 10;
        printf("%d\n", k);
        break;
    case 2:
        printf("¶þ\n");
        break;
    }
    return 0;
}
