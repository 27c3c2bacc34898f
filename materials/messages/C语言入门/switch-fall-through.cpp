/*
 * With level 1, case 1 has no break, so case 2's print also runs before its break.
 */
#include <stdio.h>

int main()
{
    int level = 1;
    switch (level) {
    case 1:
        printf("一级\n");
    case 2:
        printf("二级\n");
        break;
    default:
        printf("其他\n");
    }
    return 0;
}
