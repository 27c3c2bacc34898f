/*
 * Prints one line when x is positive and another from an else if branch.
 */
#include <stdio.h>

int main()
{
    int x = 5;
    if (x > 0) {
        printf("正数\n");
    } else if {
        printf("不是正数\n");
    }
    return 0;
}
