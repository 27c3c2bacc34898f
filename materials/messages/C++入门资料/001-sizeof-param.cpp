/*
 * Prints sizeof of the array parameter divided by the size of its first element.
 */
#include <iostream>
void sortArray(int a[])
{
    int n = sizeof(a) / sizeof(a[0]);
    std::cout << n << '\n';
}
int main()
{
    int s[5] = {5, 4, 3, 2, 1};
    sortArray(s);
}
