/*
 * Writes the text hello to std::cout, then returns zero.
 */
using namespace std;

int main()
{
    std::cout << "hello";
    return 0;
}
