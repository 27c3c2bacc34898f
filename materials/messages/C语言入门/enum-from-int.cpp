// Color lists RED, GREEN, BLUE; main sets c from 1, increments c and returns it.
enum Color { RED, GREEN, BLUE };

int main()
{
    enum Color c = 1;
    c++;
    return c;
}
