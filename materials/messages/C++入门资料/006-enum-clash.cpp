// The two unscoped enums Color and Fruit both declare an enumerator named GREEN.
enum Color { RED, GREEN, BLUE };
enum Fruit { APPLE, ORANGE, GREEN };
int main()
{
    return 0;
}
