// 约瑟夫环问题（数学方法）：n 个人围成一圈，编号 1 到 n，
// 从 1 号开始报数，报到 k 的人出圈，下一个人重新从 1 报起，
// 直到只剩一个人。求最后留下的人的编号。
// 用数组模拟要一个一个地数，很慢；数学方法只需一个递推式。
// 先把编号改为从 0 开始（0 到 n-1），设 f(i) 是 i 个人时留下的人的编号：
//   1. 只有 1 个人时，留下的就是他：f(1) = 0；
//   2. i 个人时，第一个出圈的是编号 (k-1) % i，接着从编号 k % i 的人重新报数，
//      这就变成 i-1 个人的问题。把新问题里的编号 j 换回原来的编号是 (j + k) % i，
//      所以 f(i) = (f(i-1) + k) % i。
// 从 f(1) 一直推到 f(n)，再加 1 换回从 1 开始的编号。
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
using namespace std;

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
    long long n, k;
    cout << "请输入人数 n（1 到 10^8）和报数 k（1 到 10^9），用空格分开"
         << "（只输入这两个数，多了算输入有误）：";
    if (!readInteger("人数 n", n) || !inRange("人数 n", n, 1, 100000000)
        || !readInteger("报数 k", k) || !inRange("报数 k", k, 1, 1000000000) || !nothingAfter("报数 k")) {
        return 1;
    }
    long long f = 0;                  // f(1) = 0
    for (long long i = 2; i <= n; ++i)
        f = (f + k) % i;              // f(i) = (f(i-1) + k) % i
    cout << n << " 个人，报到 " << k << " 出圈，最后留下的是第 " << f + 1 << " 号。" << endl;
    return 0;
}
