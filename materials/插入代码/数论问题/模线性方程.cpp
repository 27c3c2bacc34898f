// 解模线性方程 a * x ≡ b (mod n)，求 0 到 n-1 之间的全部解。
// 扩展欧几里得算法：在求 d = gcd(a, n) 的同时，求出整数 x、y 使 a*x + n*y = d。
// 推导：gcd(a, n) = gcd(n, a % n)。若已有 n*x' + (a % n)*y' = d，
// 把 a % n = a - (a / n) * n 代入，整理得 a*y' + n*(x' - (a / n)*y') = d。
// 方程有解的条件：d 整除 b。因为 a*x - b 是 n 的倍数，而 a*x 与 n 都是 d 的倍数。
// 有解时：a*x + n*y = d 两边乘 b/d，得到一个解 x0 = x * (b/d) (mod n)；
// 所有解是 x0 + i * (n/d)，i = 0, 1, ..., d-1，在 0 到 n-1 之间恰好 d 个。
#include <iostream>
#include <limits>
using namespace std;

// 返回 gcd(a, b)，并求出 x、y 使 a*x + b*y = gcd(a, b)
long long extendedGcd(long long a, long long b, long long &x, long long &y)
{
    if (b == 0) {            // gcd(a, 0) = a = a*1 + 0*0
        x = 1;
        y = 0;
        return a;
    }
    long long d = extendedGcd(b, a % b, y, x);   // 得到 b*y + (a % b)*x = d
    y -= a / b * x;                              // 按上面的推导换回 a、b 的系数
    return d;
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
    long long a, b, n;
    cout << "解方程 a * x ≡ b (mod n)，请输入 a b n（绝对值不超过 10^9，n > 0）：";
    if (!(cin >> a >> b >> n) || n <= 0 || n > 1000000000
        || a < -1000000000 || a > 1000000000 || b < -1000000000 || b > 1000000000) {
        if (!cin.eof())
            cout << "输入有误：请输入三个整数，n 在 1 到 1000000000 之间。" << endl;
        waitForEnter();
        return 0;
    }
    // 第一步：把 a、b 化到 0 到 n-1 之间（负数也一样处理）
    a = (a % n + n) % n;
    b = (b % n + n) % n;
    // 第二步：扩展欧几里得，d = gcd(a, n)，a*x + n*y = d
    long long x, y;
    long long d = extendedGcd(a, n, x, y);
    // 第三步：d 不整除 b 时无解
    if (b % d != 0) {
        cout << "gcd(" << a << ", " << n << ") = " << d << " 不整除 " << b << "，方程无解。" << endl;
        waitForEnter();
        return 0;
    }
    // 第四步：特解 x0；先对 n/d 取模，乘积不超过 10^18，不会溢出
    long long step = n / d;
    long long x0 = ((x % step + step) % step) * ((b / d) % step) % step;
    // 第五步：每隔 n/d 一个解，共 d 个
    cout << "方程有 " << d << " 个解（模 " << n << "）：";
    const long long SHOWN = 100;   // 解太多时只列出前面一些
    for (long long i = 0; i < d && i < SHOWN; ++i)
        cout << (i > 0 ? " " : "") << x0 + i * step;
    if (d > SHOWN)
        cout << " ……";
    cout << endl;
    cout << "通解：x = " << x0 << " + " << step << " * k（k 为任意整数）" << endl;
    waitForEnter();
    return 0;
}
