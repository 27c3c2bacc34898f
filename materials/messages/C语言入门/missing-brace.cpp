#include <stdio.h>

int main()
{
    int a = 3;
    if (a > 0) {
        printf("ÕıÊı\n");
    return 0;
}
