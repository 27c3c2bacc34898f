/*
 * Student inherits Person privately; study calls introduce from inside the class, and main calls
 * both study and introduce.
 */
#include <iostream>
using namespace std;

class Person
{
public:
    void introduce() const { cout << "hello" << endl; }
};

class Student : private Person
{
public:
    void study() const { introduce(); }
};

int main()
{
    Student s;
    s.study();
    s.introduce();
    return 0;
}
