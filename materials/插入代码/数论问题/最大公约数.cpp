// 最大公约数：辗转相除法（欧几里得算法）。
// 道理：若 d 同时整除 a 和 b，它也整除 a % b（因为 a % b = a - (a / b) * b）；
// 反过来也成立。所以 gcd(a, b) = gcd(b, a % b)。
// 这样不断用除数去除余数，数越来越小，余数为 0 时，最后的除数就是最大公约数。
// 例如 gcd(84, 36) = gcd(36, 12) = gcd(12, 0) = 12。
#include <iostream>
#include <limits>
using namespace std;

long long gcd(long long a, long long b)
{
    // 每一步把 (a, b) 换成 (b, a % b)，直到 b 变成 0
    while (b != 0) {
        long long r = a % b;
        a = b;
        b = r;
    }
    return a;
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
    long long a, b;
    cout << "请输入两个非负整数（用空格分开）：";
    if (!(cin >> a >> b) || a < 0 || b < 0) {
        if (!cin.eof())
            cout << "输入有误：请输入两个非负整数。" << endl;
        waitForEnter();
        return 0;
    }
    if (a == 0 && b == 0) {
        // 任何正整数都整除 0，所以 0 和 0 没有“最大”的公约数
        cout << "0 和 0 没有最大公约数。" << endl;
    } else {
        // 其中一个是 0 时，gcd(a, 0) = a，循环也能正确得出
        cout << a << " 和 " << b << " 的最大公约数：" << gcd(a, b) << endl;
    }
    waitForEnter();
    return 0;
}
