/*
 * Switches on n, and each of its two case labels prints its own line.
 */
#include <stdio.h>

int main()
{
    int n = 1;
    switch (n) {
    case 1: printf("一\n"); break;
    case 1: printf("壹\n"); break;
    }
    return 0;   // 两个分支的值都是 1
}
