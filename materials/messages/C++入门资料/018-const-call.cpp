// report takes a reference to a const Counter and calls value, a member function not declared
// const.
class Counter
{
public:
    Counter() : n(0) {}
    void increase() { n++; }
    int value() { return n; }

private:
    int n;
};

int report(const Counter &c)
{
    return c.value();
}

int main()
{
    Counter c;
    c.increase();
    return report(c);
}
