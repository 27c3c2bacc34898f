#include <iostream>
using namespace std;

int main()
{
    cout << setw(5) << 42 << endl;
    return 0;
}
