/*
 * Point holds x and y; main builds one from {1, 2} and prints x.
 */
#include <stdio.h>

struct Point {
    int x;
    int y;
}

int main()
{
    struct Point p = {1, 2};
    printf("%d\n", p.x);
    return 0;
}
