/*
 * Reads a word into a ten-char buffer, then compares the buffer with the literal yes using ==.
 */
#include <iostream>
int main()
{
    char answer[10];
    std::cin >> answer;
    if (answer == "yes")
        std::cout << "ok\n";
    return 0;
}
