// Box holds one int; a free operator= copies value and returns the left Box.
class Box {
public:
    int value = 0;
};

Box &operator=(Box &a, const Box &b)
{
    a.value = b.value;
    return a;
}

int main()
{
    return 0;
}
