// 单独求一个数的欧拉函数 φ(n)：1 到 n 中与 n 互素的数的个数。
// 例如 φ(36) = 12：1 5 7 11 13 17 19 23 25 29 31 35 这 12 个数与 36 互素。
// 公式：若 n 的不同素因子是 p1, p2, ..., pk，则
//     φ(n) = n * (1 - 1/p1) * (1 - 1/p2) * ... * (1 - 1/pk)
// 含义：与 n 互素，就是不能被任何一个 pi 整除，每个素因子 pi 都“筛掉”
// 它的倍数，即剩下的比例乘以 (1 - 1/pi)。
// 方法：试除分解 n。每找到一个素因子 p，就把结果乘以 (1 - 1/p)，
// 写成整数运算是 result = result / p * (p - 1)，先除后乘，没有小数误差。
#include <iostream>
#include <limits>
using namespace std;

long long euler(long long n)
{
    long long result = n;
    // 第一步：从 2 开始试除，只需试到 sqrt(n)
    for (long long p = 2; p * p <= n; ++p) {
        if (n % p == 0) {
            // 第二步：p 是一个素因子（比 p 小的因子都已除尽，所以 p 一定是素数）
            result = result / p * (p - 1);
            // 第三步：把 n 中所有的因子 p 除掉，避免重复计算
            while (n % p == 0)
                n /= p;
        }
    }
    // 第四步：剩下的 n 若大于 1，它本身是一个大于 sqrt(原数) 的素因子
    if (n > 1)
        result = result / n * (n - 1);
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
    long long n;
    cout << "请输入一个正整数 n（不超过 10^12）：";
    if (!(cin >> n) || n < 1 || n > 1000000000000LL) {
        if (!cin.eof())
            cout << "输入有误：n 应是 1 到 1000000000000 之间的整数。" << endl;
        waitForEnter();
        return 0;
    }
    // 约定 φ(1) = 1：1 和自己互素
    cout << "φ(" << n << ") = " << euler(n) << endl;
    waitForEnter();
    return 0;
}
