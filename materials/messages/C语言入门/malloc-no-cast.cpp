/*
 * Node links an int to the next Node; main allocates one with malloc and frees it.
 */
#include <stdlib.h>

struct Node {
    int data;
    struct Node *next;
};

int main()
{
    struct Node *p = malloc(sizeof(struct Node));
    free(p);
    return 0;
}
