// 大数乘小数：一个很长的非负整数乘以一个普通整数（0 到 1000000000）。
// 方法：大数倒序存进数组（a[0] 是个位），用小数去乘大数的每一位，
// 从个位开始，本位留下个位数字，其余部分作为进位加到高一位上。
#include <iostream>
#include <limits>
#include <string>
using namespace std;

const int MAXLEN = 1000;   // 大数最多的位数

// 读入一个数字串并倒序存进数组 a，返回位数；输入有误时返回 0
int readNumber(const char *prompt, int a[])
{
    string s;
    cout << prompt;
    if (!(cin >> s) || s.size() > (size_t)MAXLEN)
        return 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return 0;
    size_t start = 0;   // 跳过前导零，至少留下一位
    while (start + 1 < s.size() && s[start] == '0')
        ++start;
    int len = 0;
    for (size_t i = s.size(); i > start; --i)
        a[len++] = s[i - 1] - '0';
    return len;
}

// c = a * b，返回 c 的位数
int multiply(const int a[], int la, long long b, int c[])
{
    long long carry = 0;   // 进位可能很大，用 long long：9 * 10^9 + 进位 不会溢出
    int len = 0;
    // 第一步：逐位相乘，每一位的结果 = a[i] * b + 低位来的进位
    for (int i = 0; i < la; ++i) {
        long long t = a[i] * b + carry;
        c[len++] = (int)(t % 10);   // 第二步：本位留下个位数字
        carry = t / 10;             // 其余的进到高一位
    }
    // 第三步：乘完后进位可能还有好几位，逐位放到最高位之上
    while (carry > 0) {
        c[len++] = (int)(carry % 10);
        carry /= 10;
    }
    // 第四步：b 为 0 时结果全是 0，去掉多余的高位 0，至少保留一位
    while (len > 1 && c[len - 1] == 0)
        --len;
    return len;
}

void waitForEnter()
{
    if (cin.eof())   // 输入已经结束，不必再等
        return;
    cin.clear();
    cin.ignore(numeric_limits<streamsize>::max(), '\n');   // 丢掉本行剩下的字符
    cout << "按回车键结束...";
    cin.get();
}

int main()
{
    static int a[MAXLEN], c[MAXLEN + 12];
    int la = readNumber("请输入一个非负大整数：", a);
    if (la == 0) {
        if (!cin.eof())
            cout << "输入有误：请输入只含数字的非负整数（最多 1000 位）。" << endl;
        waitForEnter();
        return 0;
    }
    long long b;
    cout << "请输入乘数（0 到 1000000000 的整数）：";
    if (!(cin >> b) || b < 0 || b > 1000000000) {
        if (!cin.eof())
            cout << "输入有误：乘数应在 0 到 1000000000 之间。" << endl;
        waitForEnter();
        return 0;
    }
    int lc = multiply(a, la, b, c);
    cout << "积为：";
    for (int i = lc - 1; i >= 0; --i)   // 从最高位往下打印
        cout << c[i];
    cout << endl;
    waitForEnter();
    return 0;
}
