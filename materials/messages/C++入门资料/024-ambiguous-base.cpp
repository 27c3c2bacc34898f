// SofaBed reaches Furniture through both Sofa and Bed, so it contains two Furniture subobjects.
class Furniture { public: int weight = 0; };
class Sofa : public Furniture {};
class Bed : public Furniture {};
class SofaBed : public Sofa, public Bed {};

int main()
{
    SofaBed sb;
    Furniture *p = &sb;
    sb.weight = 40;
    return p->weight;
}
