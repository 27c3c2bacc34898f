/*
 * Sofa and Bed, two unrelated classes, each define show; SofaBed inherits both, and main calls
 * show on a SofaBed.
 */
#include <iostream>
using namespace std;

class Sofa { public: void show() const { cout << "É³·¢" << endl; } };
class Bed  { public: void show() const { cout << "´²" << endl; } };
class SofaBed : public Sofa, public Bed {};

int main()
{
    SofaBed sb;
    sb.show();
    return 0;
}
