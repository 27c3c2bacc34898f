// Base has a virtual f but no virtual destructor; main deletes a Derived through a Base pointer.
class Base {
public:
    virtual void f() {}
};

class Derived : public Base {
public:
    void f() override {}
};

int main()
{
    Base *p = new Derived;
    delete p;
    return 0;
}
