// Data overlays an int and a double; main initializes x from {1, 2.5} and returns x.i.
union Data {
    int i;
    double d;
};

int main()
{
    union Data x = {1, 2.5};
    return x.i;
}
