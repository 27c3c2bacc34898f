// Counter defines only prefix ++, and main applies postfix c++ to it.
class Counter {
public:
    Counter &operator++() { ++value; return *this; }
    int value = 0;
};

int main()
{
    Counter c;
    c++;
    return c.value;
}
