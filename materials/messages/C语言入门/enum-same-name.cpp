// Fruit and Color each list an enumerator named APPLE; main returns zero.
enum Fruit { APPLE, PEAR };
enum Color { RED, GREEN, APPLE };

int main()
{
    return 0;
}
