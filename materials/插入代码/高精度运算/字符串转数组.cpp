// 字符串转数组：把一串数字字符存进 int 数组。
// 几十、几百位的大数放不进 long long，只能先当作字符串读入，
// 再把每一位数字存进数组；高精度的加、乘、除都在这种数组上按竖式逐位计算。
#include <iostream>
#include <limits>
#include <string>
using namespace std;

const int MAXLEN = 1000;   // 最多处理的位数

// 检查字符串是否全由数字组成（不能为空，也不能太长）
bool isNumber(const string &s)
{
    if (s.empty() || s.size() > (size_t)MAXLEN)
        return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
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

// 程序结束时控制台窗口会关闭，所以先等用户看完结果
void waitForEnter()
{
    if (cin.eof())   // 输入已经结束（例如输入来自文件），不必再等
        return;
    cin.clear();     // 输入出错时先清除错误状态
    cin.ignore(numeric_limits<streamsize>::max(), '\n');   // 丢掉本行剩下的字符
    cout << "按回车键结束...";
    cin.get();
}

int main()
{
    static int a[MAXLEN];
    string s;
    cout << "请输入一个非负整数（最多 " << MAXLEN << " 位）：";
    if (!(cin >> s)) {
        waitForEnter();
        return 0;
    }
    if (!isNumber(s)) {
        cout << "输入有误：只能包含数字 0~9，最多 1000 位。" << endl;
        waitForEnter();
        return 0;
    }
    int len = toArray(s, a);

    // 第三步：看看数组里存了什么
    cout << "共 " << len << " 位，数组内容（a[0] 是个位）：" << endl;
    for (int i = 0; i < len; ++i)
        cout << "a[" << i << "]=" << a[i] << (i % 10 == 9 ? "\n" : " ");
    cout << endl;

    // 第四步：从最高位 a[len-1] 往下打印，就还原出原来的数（前导零已去掉）
    cout << "还原后的数：";
    for (int i = len - 1; i >= 0; --i)
        cout << a[i];
    cout << endl;

    waitForEnter();
    return 0;
}
