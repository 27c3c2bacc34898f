/*
 * Person keeps name private; Student's card puts Student: before it, and main checks that the
 * result is nonempty.
 */
#include <string>
using namespace std;

class Person
{
private:
    string name;

public:
    Person(const string &n) : name(n) {}
};

class Student : public Person
{
public:
    Student(const string &n) : Person(n) {}
    string card() const { return "Student: " + name; }
};

int main()
{
    Student s("Tom");
    return s.card().size() > 0 ? 0 : 1;
}
