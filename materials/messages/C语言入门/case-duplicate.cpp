#include <stdio.h>

int main()
{
    int n = 1;
    switch (n) {
    case 1: printf("һ\n"); break;
    case 1: printf("Ҽ\n"); break;
    }
    return 0;
}
