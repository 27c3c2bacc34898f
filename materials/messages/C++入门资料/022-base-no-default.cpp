/*
 * Person needs a name to be constructed; Student's constructor initializes only grade and does not
 * construct the Person base.
 */
#include <string>
using namespace std;

class Person
{
    string name;

public:
    Person(const string &n) : name(n) {}
};

class Student : public Person
{
    int grade;

public:
    Student(const string &n, int g) : grade(g) {}
};

int main()
{
    Student s("Tom", 3);
    return 0;
}
