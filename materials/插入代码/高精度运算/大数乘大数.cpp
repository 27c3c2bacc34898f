// 大数乘大数：两个很长的非负整数相乘。
// 方法：两个数都倒序存进数组（a[0] 是个位）。竖式乘法里，
// a 的第 i 位乘 b 的第 j 位，结果落在积的第 i + j 位上。
// 先把所有这样的乘积累加到对应位置，最后统一处理进位。
#include <iostream>
#include <limits>
#include <string>
using namespace std;

const int MAXLEN = 1000;   // 每个因数最多的位数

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
int multiply(const int a[], int la, const int b[], int lb, int c[])
{
    int len = la + lb;   // 积最多有 la + lb 位
    for (int i = 0; i < len; ++i)
        c[i] = 0;
    // 第一步：每一对数字的乘积加到第 i + j 位（最多 1000 * 81，int 放得下）
    for (int i = 0; i < la; ++i)
        for (int j = 0; j < lb; ++j)
            c[i + j] += a[i] * b[j];
    // 第二步：从个位开始处理进位，每一位只留下 0~9
    for (int i = 0; i + 1 < len; ++i) {
        c[i + 1] += c[i] / 10;
        c[i] %= 10;
    }
    // 第三步：去掉高位多余的 0（例如有一个因数是 0），至少保留一位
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
    static int a[MAXLEN], b[MAXLEN], c[2 * MAXLEN];
    int la = readNumber("请输入第一个非负整数：", a);
    int lb = la > 0 ? readNumber("请输入第二个非负整数：", b) : 0;
    if (la == 0 || lb == 0) {
        if (!cin.eof())
            cout << "输入有误：请输入只含数字的非负整数（最多 1000 位）。" << endl;
        waitForEnter();
        return 0;
    }
    int lc = multiply(a, la, b, lb, c);
    cout << "积为：";
    for (int i = lc - 1; i >= 0; --i)   // 从最高位往下打印
        cout << c[i];
    cout << endl;
    waitForEnter();
    return 0;
}
