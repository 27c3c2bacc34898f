// Postfix ++ copies *this into the local old, increments *this, and returns old by reference.
class Counter {
public:
    Counter &operator++() { ++value; return *this; }
    Counter &operator++(int)
    {
        Counter old = *this;
        ++*this;
        return old;
    }
    int value = 0;
};

int main()
{
    Counter c;
    Counter d = c++;
    return d.value;
}
