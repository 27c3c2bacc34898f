// Initializes an int from the scoped enumerator Light::Green and returns that int.
enum class Light { Red, Yellow, Green };
int main()
{
    int n = Light::Green;
    return n;
}
