/*
 * writeTitle takes an ofstream by value and writes a title line; main passes one opened on a.txt.
 */
#include <fstream>
using namespace std;

void writeTitle(ofstream out)
{
    out << "title\n";
}

int main()
{
    ofstream f("a.txt");
    writeTitle(f);
    return 0;
}
