// 大数除小数：一个很长的非负整数除以一个普通正整数（1 到 1000000000），
// 求商和余数。
// 方法：和笔算除法一样从最高位开始。手里的余数乘 10 再加上下一位数字，
// 除以除数得到商的这一位，剩下的余数带到下一位去。
#include <iostream>
#include <limits>
#include <string>
using namespace std;

const int MAXLEN = 1000;   // 被除数最多的位数

// 读入一个数字串并倒序存进数组 a（a[0] 是个位），返回位数；输入有误时返回 0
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

// q = a / b，返回 q 的位数；余数放在 remainder 里
int divide(const int a[], int la, long long b, int q[], long long &remainder)
{
    long long r = 0;   // 余数小于 b，r * 10 + 9 也放得进 long long
    // 第一步：从最高位 a[la-1] 开始往个位走
    for (int i = la - 1; i >= 0; --i) {
        r = r * 10 + a[i];       // 第二步：余数“落下”一位数字
        q[i] = (int)(r / b);     // 第三步：这一位的商（0~9）
        r %= b;                  // 第四步：剩下的余数带到下一位
    }
    remainder = r;
    // 第五步：商的高位可能是 0（例如 123 / 45），去掉它们，至少保留一位
    int len = la;
    while (len > 1 && q[len - 1] == 0)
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
    static int a[MAXLEN], q[MAXLEN];
    int la = readNumber("请输入被除数（非负大整数）：", a);
    if (la == 0) {
        if (!cin.eof())
            cout << "输入有误：请输入只含数字的非负整数（最多 1000 位）。" << endl;
        waitForEnter();
        return 0;
    }
    long long b;
    cout << "请输入除数（1 到 1000000000 的整数）：";
    bool ok = (bool)(cin >> b);
    if (!ok || b < 1 || b > 1000000000) {
        if (ok && b == 0)
            cout << "除数不能为 0。" << endl;
        else if (!cin.eof())
            cout << "输入有误：除数应在 1 到 1000000000 之间。" << endl;
        waitForEnter();
        return 0;
    }
    long long r;
    int lq = divide(a, la, b, q, r);
    cout << "商为：";
    for (int i = lq - 1; i >= 0; --i)   // 从最高位往下打印
        cout << q[i];
    cout << endl;
    cout << "余数为：" << r << endl;
    waitForEnter();
    return 0;
}
