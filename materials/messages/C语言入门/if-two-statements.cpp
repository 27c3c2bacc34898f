/*
 * Branches on score >= 60 with two printf statements between the if and its else.
 */
#include <stdio.h>

int main()
{
    int score = 75;
    if (score >= 60)
        printf("及格\n");
        printf("继续努力\n");
    else
        printf("不及格\n");
    return 0;
}
