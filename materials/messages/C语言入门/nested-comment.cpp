#include <stdio.h>

int main()
{
    /* first /* second */ done */
    return 0;
}
