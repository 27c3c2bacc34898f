// 随机素数测试（伪素数原理）。
// 费马小定理：若 p 是素数，a 不是 p 的倍数，则 a^(p-1) ≡ 1 (mod p)。
// 于是找一个底数 a，若 a^(n-1) mod n 不等于 1，n 一定是合数；
// 若等于 1，n “很可能”是素数。可惜反过来不成立：满足 a^(n-1) ≡ 1 (mod n)
// 的合数叫作以 a 为底的伪素数，例如 341 = 11 * 31 满足 2^340 ≡ 1 (mod 341)。
// 更糟的是卡迈克尔数（561、1105、1729……）：对所有与它互素的底数都满足，费马测试必然认错。
// 米勒-拉宾测试多查一步：p 是素数时，x^2 ≡ 1 (mod p) 只有 x ≡ 1 和 x ≡ p-1 两个解。
// 把 n-1 写成 d * 2^s（d 为奇数），依次看 a^d, a^(2d), ..., a^(n-1)：
// 若某一步从不是 ±1 的数平方后变成 1，就找到了 1 的“非平凡平方根”，n 必是合数。
// 对任何奇合数，至少 3/4 的底数能揭穿它，随机取 20 个底数，认错的机会不到 4^-20。
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
using namespace std;

typedef unsigned long long ull;

// (a * b) mod n，用“加倍相加”避免 a * b 溢出（n < 2^63 时 a + a 不会溢出）
ull mulMod(ull a, ull b, ull n)
{
    ull result = 0;
    a %= n;
    while (b > 0) {
        if (b & 1)
            result = (result + a) % n;
        a = (a + a) % n;
        b >>= 1;
    }
    return result;
}

// a^e mod n，快速幂：e 的每个二进制位决定要不要乘上当前的 a^(2^i)
ull powMod(ull a, ull e, ull n)
{
    ull result = 1 % n;
    a %= n;
    while (e > 0) {
        if (e & 1)
            result = mulMod(result, a, n);
        a = mulMod(a, a, n);
        e >>= 1;
    }
    return result;
}

// 用底数 a 做一轮米勒-拉宾测试；返回 true 表示 n 通过（可能是素数）
bool millerRabinRound(ull n, ull a, ull d, int s)
{
    ull x = powMod(a, d, n);          // 第一步：x = a^d
    if (x == 1 || x == n - 1)
        return true;
    for (int i = 1; i < s; ++i) {     // 第二步：反复平方，看 a^(2d)、a^(4d)……
        x = mulMod(x, x, n);
        if (x == n - 1)
            return true;
        if (x == 1)
            return false;             // 出现了 1 的非平凡平方根
    }
    return false;                     // a^(n-1) 不是 1，或平方到最后也没遇到 n-1
}

// 取 2 到 n-2 之间的随机底数（rand() 每次只给 31 位，拼两次）
ull randomBase(ull n)
{
    ull r = ((ull)rand() << 31) | (ull)rand();
    return 2 + r % (n - 3);
}

// ―― 读入数字 ――
// 每个数是单独的一个词，和别的数用空格或回车分开：可以带一个正负号，其余只能是数字 0~9。
// 读错时说明是哪个数、错在哪里，不替用户猜他想输入什么。

// 名字以字母结尾（如 n）时，和后面的汉字之间空一格
const char *gap(const char *name)
{
    size_t len = strlen(name);
    return len > 0 && (unsigned char)name[len - 1] < 0x80 ? " " : "";
}

// 名字以字母开头（如 n）时，和前面的汉字之间空一格
const char *gapBefore(const char *name)
{
    return name[0] != '\0' && (unsigned char)name[0] < 0x80 ? " " : "";
}

// 从 start 起，word 是不是“12,345”“1,234,567”这样用逗号 comma 分隔千位的写法
bool hasThousandsCommas(const string &word, size_t start, const string &comma)
{
    size_t i = start, digits = 0;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') {
        ++i;
        ++digits;
    }
    if (digits < 1 || digits > 3 || i == word.size())
        return false;
    while (i < word.size()) {
        if (word.compare(i, comma.size(), comma) != 0)
            return false;
        i += comma.size();
        digits = 0;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9') {
            ++i;
            ++digits;
        }
        if (digits != 3)
            return false;
    }
    return true;
}

// 说明 word 为什么不是整数：start 是正负号之后的位置，i 是第一个不对的字符的位置。
// 汉字和全角符号（全角空格、“，”“。”等）在 GBK 里各占两个字节
string whyNotInteger(const string &word, size_t start, size_t i)
{
    if (i == word.size())
        return "正负号后面要紧跟数字";
    char c = word[i];
    bool afterDigit = i > start;
    if (word.compare(i, 2, "　") == 0)
        return "里面有全角空格，几个数之间要用半角空格分开";
    if (afterDigit && (c == ',' || word.compare(i, 2, "，") == 0)
        && hasThousandsCommas(word, start, c == ',' ? "," : "，"))
        return "数字中间不能有逗号，千位不用分隔，数字要连着写";
    if (word.compare(i, 2, "，") == 0 || word.compare(i, 2, "、") == 0 || word.compare(i, 2, "；") == 0
        || (afterDigit && (c == ',' || c == ';' || c == '-' || c == '/')))
        return "几个数之间要用空格分开";
    unsigned char lead = (unsigned char)c;
    if (lead >= 0x80 && i + 1 < word.size()) {
        unsigned char trail = (unsigned char)word[i + 1];
        bool fullWidthDigit = lead == 0xA3 && trail >= 0xB0 && trail <= 0xB9;
        bool symbol = lead >= 0xA1 && lead <= 0xA9 && !fullWidthDigit;   // GBK 的全角符号区
        string typed = word.substr(i, 2);
        if (symbol && afterDigit && i + 2 == word.size())
            return "数字后面多了“" + typed + "”";
        if (symbol)
            return "里面有全角符号“" + typed + "”，只能由正负号和数字 0~9 组成";
    }
    if (lead >= 0x80)
        return "数字要用半角的 0~9，不能用全角数字或汉字";
    if (c == '.')
        return "整数不能带小数点";
    char next = i + 1 < word.size() ? word[i + 1] : ' ';
    if (afterDigit && (c == 'e' || c == 'E') && ((next >= '0' && next <= '9') || next == '+' || next == '-'))
        return "整数不能用科学记数法";
    if (afterDigit && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
        return "数字后面不能紧跟字母或单位";
    return "只能由正负号和数字 0~9 组成";
}

// 读入 name 这个数的一个词，看它是不是整数的写法。是就返回 true；不是就说明原因，返回 false
bool readIntegerWord(const char *name, string &word)
{
    if (!(cin >> word)) {
        cout << "输入有误：还没有输入" << gapBefore(name) << name << "，输入就结束了。" << endl;
        return false;
    }
    size_t start = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    size_t i = start;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9')
        ++i;
    if (i > start && i == word.size())
        return true;
    cout << "输入有误：" << name << gap(name) << "“" << word << "”不是整数：" << whyNotInteger(word, start, i) << "。" << endl;
    return false;
}

// 读入 name 这个整数。比 long long 还大的数算作 long long 的最大值（负数算作最小值），
// 接下来的范围检查就会说它太大（太小）
bool readInteger(const char *name, long long &value)
{
    string word;
    if (!readIntegerWord(name, word))
        return false;
    const long long MAX = numeric_limits<long long>::max();
    value = 0;
    for (size_t i = (word[0] == '+' || word[0] == '-') ? 1 : 0; i < word.size(); ++i) {
        int digit = word[i] - '0';
        if (value > (MAX - digit) / 10) {   // 再添一位就放不下了
            value = MAX;
            break;
        }
        value = value * 10 + digit;
    }
    if (word[0] == '-')
        value = -value;
    return true;
}

// value 在 low 到 high 之间就返回 true；否则说明 name 太大还是太小，返回 false
bool inRange(const char *name, long long value, long long low, long long high)
{
    if (value >= low && value <= high)
        return true;
    cout << "输入有误：" << name << gap(name) << (value < low ? "太小了" : "太大了") << "，"
         << name << gap(name) << "应在 " << low << " 到 " << high << " 之间。" << endl;
    return false;
}

// 最后一个数读完后，这一行只能剩下空白，多出的内容算输入有误
bool nothingAfter(const char *name)
{
    string rest;
    while (cin.peek() != '\n' && cin.peek() != EOF)
        rest += (char)cin.get();
    size_t first = rest.find_first_not_of(" \t\r");
    if (first == string::npos)
        return true;
    size_t last = rest.find_last_not_of(" \t\r");
    cout << "输入有误：" << name << gap(name) << "后面多了“" << rest.substr(first, last - first + 1)
         << "”，只能输入要求的数。" << endl;
    return false;
}

int main()
{
    srand(20240601);   // 固定种子：每次运行选出同样的底数，结果可以重复
    long long input;
    cout << "请输入一个要测试的正整数（1 到 10^18；只输入这一个数，多了算输入有误）：";
    if (!readInteger("要测试的数", input) || !inRange("要测试的数", input, 1, 1000000000000000000LL)
        || !nothingAfter("要测试的数")) {
        return 1;
    }
    ull n = (ull)input;
    if (n < 4 || n % 2 == 0) {        // 小数和偶数直接判断
        cout << n << (n == 2 || n == 3 ? " 是素数。" : " 不是素数。") << endl;
        return 0;
    }
    // 先演示费马测试：卡迈克尔数在这里会蒙混过关
    bool fermat = powMod(2, n - 1, n) == 1;
    cout << "费马测试（底数 2）：" << (fermat ? "通过" : "不通过，必是合数") << endl;
    // 把 n-1 写成 d * 2^s
    ull d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    // 底数只能取 2 到 n-2。这样的底数不超过 ROUNDS 个时（n 很小），把它们全试一遍，
    // 全都通过就一定是素数：合数总有不少底数能揭穿它
    const int ROUNDS = 20;
    bool everyBase = n - 3 <= (ull)ROUNDS;
    int rounds = everyBase ? (int)(n - 3) : ROUNDS;
    for (int i = 0; i < rounds; ++i) {
        ull a = everyBase ? 2 + (ull)i : randomBase(n);
        if (!millerRabinRound(n, a, d, s)) {
            if (fermat)
                cout << n << " 是以 2 为底的伪素数，骗过了费马测试。" << endl;
            cout << "米勒-拉宾测试：底数 " << a << " 揭穿了它，" << n << " 不是素数。" << endl;
            return 0;
        }
    }
    if (everyBase)
        cout << "米勒-拉宾测试：2 到 " << n - 2 << " 这 " << rounds << " 个底数全都通过，" << n << " 是素数。" << endl;
    else
        cout << "米勒-拉宾测试：" << ROUNDS << " 个随机底数都通过，" << n << " 很可能是素数。" << endl;
    return 0;
}
