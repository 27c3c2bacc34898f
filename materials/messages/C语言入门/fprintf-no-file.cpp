/*
 * Opens out.txt for writing, calls fprintf with a format and x, then closes fp.
 */
#include <stdio.h>

int main()
{
    FILE *fp = fopen("out.txt", "w");
    int x = 5;
    fprintf("%d\n", x);
    fclose(fp);
    return 0;
}
