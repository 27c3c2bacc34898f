// 字符串转数组：把一串数字字符存进 int 数组。
// 几十、几百位的大数放不进 long long，只能先当作字符串读入，
// 再把每一位数字存进数组；高精度的加、乘、除都在这种数组上按竖式逐位计算。
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
using namespace std;

const int MAXLEN = 1000;   // 最多处理的位数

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

// 把数字串 s 存进数组 a，返回位数。
// 存法：a[0] 存个位，a[1] 存十位……即倒着存。
// 这样对齐个位很方便，进位时数组只需向后增长一格，不必移动已有的数字。
int toArray(const string &s, int a[])
{
    // 第一步：跳过前导零，但至少保留一位（"000" 就是 0）
    size_t start = 0;
    while (start + 1 < s.size() && s[start] == '0')
        ++start;
    // 第二步：从最后一个字符（个位）开始，依次放进 a[0]、a[1]……
    int len = 0;
    for (size_t i = s.size(); i > start; --i)
        a[len++] = s[i - 1] - '0';   // 字符 '7' 减去字符 '0' 得到数字 7
    return len;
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
    static int a[MAXLEN];
    string word;
    cout << "请输入一个非负整数（最多 " << MAXLEN << " 位；只输入这一个数，多了算输入有误）：";
    if (!readIntegerWord("这个数", word)) {
        return 1;
    }
    // 正负号不是数字，先拿掉；负数不在这里讨论
    string s = word.substr(word[0] == '+' || word[0] == '-' ? 1 : 0);
    size_t first = s.find_first_not_of('0');   // 第一个不是 0 的数字
    if (word[0] == '-' && first != string::npos) {
        cout << "输入有误：这个数是负数，这里只算非负整数。" << endl;
        return 1;
    }
    if (first != string::npos && s.size() - first > (size_t)MAXLEN) {
        cout << "输入有误：这个数有 " << s.size() - first << " 位，太大了，最多 " << MAXLEN << " 位。" << endl;
        return 1;
    }
    if (!nothingAfter("这个数")) {
        return 1;
    }
    int len = toArray(s, a);

    // 第三步：看看数组里存了什么，每行 10 个
    cout << "共 " << len << " 位，数组内容（a[0] 是个位）：" << endl;
    for (int i = 0; i < len; ++i)
        cout << "a[" << i << "]=" << a[i] << (i % 10 == 9 ? "\n" : " ");
    if (len % 10 != 0)   // 最后一行不满 10 个时还没换行
        cout << endl;

    // 第四步：从最高位 a[len-1] 往下打印，就还原出原来的数（前导零已去掉）
    cout << "还原后的数：";
    for (int i = len - 1; i >= 0; --i)
        cout << a[i];
    cout << endl;

    return 0;
}
