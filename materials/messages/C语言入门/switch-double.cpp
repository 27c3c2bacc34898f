/*
 * Switches on double price = 2.5, with a case 1 and a default branch.
 */
#include <stdio.h>

int main()
{
    double price = 2.5;
    switch (price) {
    case 1: printf("±„“À\n"); break;
    default: printf("≤ª±„“À\n");
    }
    return 0;
}
