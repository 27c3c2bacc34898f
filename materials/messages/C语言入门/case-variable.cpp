/*
 * Switches on n, using the variable m as a case label.
 */
#include <stdio.h>

int main()
{
    int n = 2, m = 2;
    switch (n) {
    case m: printf("ПаµИ\n"); break;
    }
    return 0;
}
