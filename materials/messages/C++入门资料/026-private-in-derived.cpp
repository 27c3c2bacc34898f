// Derived's peek returns secret, which is a private member of Base.
class Base {
private:
    int secret = 7;
};

class Derived : public Base {
public:
    int peek() const { return secret; }
};

int main()
{
    Derived d;
    return d.peek();
}
