/*
 * Points a plain char pointer at the literal abc, then strcpy copies xyz there.
 */
#include <cstring>
int main()
{
    char *p = "abc";
    strcpy(p, "xyz");
    return 0;
}
