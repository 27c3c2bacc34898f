/*
 * Computes area = PI * r * r for r = 2.0 through the PI macro and prints it.
 */
#include <stdio.h>
#define PI 3.14159;

int main()
{
    double r = 2.0;
    double area = PI * r * r;
    printf("%f\n", area);
    return 0;
}
