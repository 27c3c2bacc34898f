// Node holds an int and a member of type Node named next.
struct Node
{
    int value;
    Node next;
};

int main()
{
    Node n;
    n.value = 1;
    return 0;
}
