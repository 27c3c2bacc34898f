// 大数加大数：两个很长的非负整数相加。
// 方法：把两个数倒序存进数组（a[0] 是个位），然后像列竖式一样，
// 从个位开始逐位相加，满十向高一位进一。
#include <iostream>
#include <limits>
#include <string>
using namespace std;

const int MAXLEN = 1000;   // 每个加数最多的位数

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

// c = a + b，返回 c 的位数
int add(const int a[], int la, const int b[], int lb, int c[])
{
    int len = la > lb ? la : lb;   // 和至少有较长那个数的位数
    int carry = 0;                 // 从低位来的进位
    for (int i = 0; i < len; ++i) {
        // 第一步：本位的和 = 两数这一位（短的数缺位当 0）+ 进位
        int sum = carry;
        if (i < la)
            sum += a[i];
        if (i < lb)
            sum += b[i];
        // 第二步：本位留下个位数字，十位数字进到下一位
        c[i] = sum % 10;
        carry = sum / 10;
    }
    // 第三步：最高位还有进位，和就多出一位
    if (carry > 0)
        c[len++] = carry;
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
    static int a[MAXLEN], b[MAXLEN], c[MAXLEN + 1];
    int la = readNumber("请输入第一个非负整数：", a);
    int lb = la > 0 ? readNumber("请输入第二个非负整数：", b) : 0;
    if (la == 0 || lb == 0) {
        if (!cin.eof())
            cout << "输入有误：请输入只含数字的非负整数（最多 1000 位）。" << endl;
        waitForEnter();
        return 0;
    }
    int lc = add(a, la, b, lb, c);
    cout << "和为：";
    for (int i = lc - 1; i >= 0; --i)   // 从最高位往下打印
        cout << c[i];
    cout << endl;
    waitForEnter();
    return 0;
}
