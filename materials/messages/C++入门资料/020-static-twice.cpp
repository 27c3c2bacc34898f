// The static member count is defined outside the class, with static repeated on that definition.
class Counter
{
    static int count;

public:
    static int get() { return count; }
};

static int Counter::count = 0;

int main()
{
    return Counter::get();
}
