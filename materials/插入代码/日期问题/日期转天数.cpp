// 日期转天数：已知年、月、日，求这一天是这一年的第几天。
// 方法：把这个月之前各个整月的天数加起来，再加上日。
// 如果是闰年，2 月有 29 天，所以 3 月及以后的日期要多算一天。
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
using namespace std;

const int MAX_YEAR = numeric_limits<int>::max();   // 年份用 int 存，不能超过 int 的上限

// 平年每个月的天数，下标 1~12 对应 1 月~12 月（下标 0 不用）
const int DAYS_IN_MONTH[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 某年某月的天数：闰年 2 月多一天
int daysOf(int year, int month)
{
    if (month == 2 && isLeapYear(year))
        return 29;
    return DAYS_IN_MONTH[month];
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
    long long y, m, d;
    cout << "请输入年 月 日（用空格分开，例如 2023 12 31；只输入这三个数，多了算输入有误）：";
    if (!readInteger("年份", y) || !inRange("年份", y, 1, MAX_YEAR)
        || !readInteger("月份", m) || !inRange("月份", m, 1, 12)
        || !readInteger("几号", d) || !inRange("几号", d, 1, 31) || !nothingAfter("几号")) {
        return 1;
    }
    int year = (int)y, month = (int)m, day = (int)d;
    // 第一步：检查这个月有没有这一天（例如 2023 年没有 2 月 29 日）
    if (day > daysOf(year, month)) {
        cout << "输入有误：" << year << " 年 " << month << " 月只有 " << daysOf(year, month) << " 天。" << endl;
        return 1;
    }
    // 第二步：累加前面各个整月的天数
    int total = 0;
    for (int i = 1; i < month; ++i)
        total += daysOf(year, i);
    // 第三步：再加上本月的日
    total += day;
    cout << year << "年" << month << "月" << day << "日是这一年的第 " << total << " 天。" << endl;
    return 0;
}
