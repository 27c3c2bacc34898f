/*
 * Opens the literal path d:\data\score.txt for reading and closes the file when fopen succeeds.
 */
#include <stdio.h>

int main()
{
    FILE *fp = fopen("d:\data\score.txt", "r");
    if (fp != NULL)
        fclose(fp);
    return 0;
}
