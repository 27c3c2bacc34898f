/*
 * Switches on n = 5, whose only case executes continue.
 */
#include <stdio.h>

int main()
{
    int n = 5;
    switch (n) {
    case 5: continue;
    }
    return 0;
}
