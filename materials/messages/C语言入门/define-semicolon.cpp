/*
 * Computes s = PI * r * r for r = 2.0 through the PI macro and prints s.
 */
#include <stdio.h>
#define PI 3.14159;

int main()
{
    double r = 2.0;
    double s = PI * r * r;
    printf("%f\n", s);
    return 0;
}
