// Duck lists Swimmer with no access specifier, so it inherits Swimmer privately; main calls swim
// and converts a Duck to Swimmer*.
class Flyer { public: void fly() {} };
class Swimmer { public: void swim() {} };
class Duck : public Flyer, Swimmer {};

int main()
{
    Duck d;
    d.fly();
    d.swim();
    Swimmer *p = &d;
    p->swim();
    return 0;
}
