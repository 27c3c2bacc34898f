/*
 * set_value sets its local value to 42; main calls it and then prints value.
 */
#include <stdio.h>

void set_value()
{
    int value = 42;
}

int main()
{
    set_value();
    printf("%d\n", value);
    return 0;
}
