class TV;

class Remote
{
    int battery = 100;

public:
    void nextChannel(TV &tv);
};

class TV
{
    int channel = 1;
    friend class Remote;      // Remote 是 TV 的朋友

public:
    int remoteBattery(const Remote &r)
    {
        return r.battery;     // 但 TV 不是 Remote 的朋友
    }
};

void Remote::nextChannel(TV &tv)
{
    tv.channel++;             // 可以：Remote 能访问 TV 的私有成员
}

int main()
{
    TV tv;
    Remote r;
    r.nextChannel(tv);
    return tv.remoteBattery(r);
}
