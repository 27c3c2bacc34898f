// Initializes a Weekday variable from the integer 3, then returns 0.
enum Weekday { MON, TUE, WED, THU, FRI, SAT, SUN };
int main()
{
    Weekday d = 3;
    return 0;
}
