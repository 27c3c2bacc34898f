/*
 * addOne increments its argument through a reference; main passes a, the literal 5 and a + 2.
 */
#include <iostream>
using namespace std;

void addOne(int &x)
{
    x = x + 1;
}

int main()
{
    int a = 1;
    addOne(a);
    addOne(5);
    addOne(a + 2);
    cout << a << endl;
    return 0;
}
