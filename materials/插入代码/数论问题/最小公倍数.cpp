// 最小公倍数。
// 道理：a 和 b 的最大公约数 g 与最小公倍数 l 满足 a * b = g * l，
// 所以 l = a * b / g。
// 先用辗转相除法求出 g，再算 a / g * b：先除后乘，
// 中间结果不会比最后的答案大，不像先算 a * b 那样容易溢出。
// 例如 4 和 6：g = 2，l = 4 / 2 * 6 = 12。
#include <iostream>
#include <limits>
using namespace std;

long long gcd(long long a, long long b)
{
    while (b != 0) {   // (a, b) 换成 (b, a % b)，直到 b 为 0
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
    // 两个数都不超过 10^9 时，最小公倍数不超过 10^18，long long 放得下
    cout << "请输入两个正整数（不超过 1000000000，用空格分开）：";
    if (!(cin >> a >> b) || a <= 0 || b <= 0 || a > 1000000000 || b > 1000000000) {
        if (!cin.eof())
            cout << "输入有误：请输入两个 1 到 1000000000 之间的整数。" << endl;
        waitForEnter();
        return 0;
    }
    // 第一步：求最大公约数
    long long g = gcd(a, b);
    // 第二步：先除后乘
    long long l = a / g * b;
    cout << a << " 和 " << b << " 的最大公约数是 " << g << "，最小公倍数：" << l << endl;
    waitForEnter();
    return 0;
}
