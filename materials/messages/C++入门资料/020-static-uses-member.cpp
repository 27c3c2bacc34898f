// The static member function currentId returns the non-static member id.
class Counter
{
    int id;
    static int count;

public:
    static int currentId()
    {
        return id;
    }
};

int Counter::count = 0;

int main()
{
    return Counter::currentId();
}
