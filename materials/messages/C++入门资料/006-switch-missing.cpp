// wait maps Red to 60 and Green to 45, while Yellow falls past the switch to 0.
enum class Light { Red, Yellow, Green };
int wait(Light l)
{
    switch (l) {
    case Light::Red:   return 60;
    case Light::Green: return 45;
    }
    return 0;
}
int main()
{
    return wait(Light::Red);
}
