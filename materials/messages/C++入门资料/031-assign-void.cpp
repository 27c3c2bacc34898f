// Box's operator= copies value and returns void; main chains a = b = c.
class Box {
public:
    void operator=(const Box &o) { value = o.value; }
    int value = 0;
};

int main()
{
    Box a, b, c;
    a = b = c;
    return a.value;
}
