/*
 * Fills a Student with 1001 and 92.5 and hands s, sizeof(s), 1 and fp to fwrite on stu.dat.
 */
#include <stdio.h>

struct Student {
    int id;
    double score;
};

int main()
{
    struct Student s = {1001, 92.5};
    FILE *fp = fopen("stu.dat", "wb");
    fwrite(s, sizeof(s), 1, fp);
    fclose(fp);
    return 0;
}
