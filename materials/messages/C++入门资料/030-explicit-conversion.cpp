// Score wraps an int behind an explicit int conversion; main initializes n from a Score.
class Score {
public:
    Score(int v) : value(v) {}
    explicit operator int() const { return value; }
private:
    int value;
};

int main()
{
    Score s(90);
    int n = s;
    return n;
}
