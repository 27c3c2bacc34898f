/*
 * Each Counter construction increments the static count; main creates two Counters, then prints
 * count.
 */
#include <iostream>
using namespace std;

class Counter
{
public:
    static int count;
    Counter() { count++; }
};

int main()
{
    Counter a, b;
    cout << Counter::count << endl;
    return 0;
}
