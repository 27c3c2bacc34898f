// 组合数 C(n, r)：从 n 个不同的东西里选出 r 个，有多少种选法。
// 公式 C(n, r) = n! / (r! * (n-r)!)，但阶乘增长极快，20! 就接近 long long 的上限，
// 直接算阶乘会溢出。改用乘法公式，每一步都是一个组合数，中途一直是整数：
//     C(n-r+i, i) = C(n-r+i-1, i-1) * (n-r+i) / i，i = 1, 2, ..., r
// 再利用 C(n, r) = C(n, n-r)，取较小的 r，循环次数更少。
// 为了不让中间的乘积溢出，每一步先约分：g = gcd(result, i)，
// 则 i/g 一定整除 (n-r+i)，于是 result = (result/g) * ((n-r+i) / (i/g))，
// 乘出来的正好是这一步的组合数，只要最后的结果放得进 long long，中途就不会溢出。
#include <iostream>
#include <limits>
using namespace std;

long long gcd(long long a, long long b)
{
    while (b != 0) {
        long long t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// 求 C(n, r)，0 <= r <= n；结果超出 long long 时返回 -1
long long combination(long long n, long long r)
{
    if (r > n - r)
        r = n - r;                       // 第一步：C(n, r) = C(n, n-r)
    long long result = 1;                // C(n-r, 0) = 1
    for (long long i = 1; i <= r; ++i) {
        long long g = gcd(result, i);    // 第二步：先约分
        long long factor = (n - r + i) / (i / g);
        result /= g;
        if (result > numeric_limits<long long>::max() / factor)
            return -1;                   // 第三步：相乘之前检查会不会溢出
        result *= factor;                // 现在 result = C(n-r+i, i)
    }
    return result;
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
    long long n, r;
    cout << "请输入 n 和 r（非负整数，用空格分开），求 C(n, r)：";
    if (!(cin >> n >> r) || n < 0 || r < 0) {
        if (!cin.eof())
            cout << "输入有误：n 和 r 应是非负整数。" << endl;
        waitForEnter();
        return 0;
    }
    if (r > n) {
        cout << "C(" << n << ", " << r << ") = 0（r 大于 n，不可能从 " << n
             << " 个里选出 " << r << " 个）" << endl;
        waitForEnter();
        return 0;
    }
    long long c = combination(n, r);
    if (c < 0)
        cout << "C(" << n << ", " << r << ") 太大，超出了 long long 的范围。" << endl;
    else
        cout << "C(" << n << ", " << r << ") = " << c << endl;
    waitForEnter();
    return 0;
}
