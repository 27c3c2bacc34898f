// The two getValue functions differ only in their return type, int and double.
int getValue() { return 1; }
double getValue() { return 1.5; }
int main()
{
    return getValue();
}
