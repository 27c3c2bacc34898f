// 筛素数：埃拉托斯特尼筛法，求出不超过 n 的全部素数。
// 方法：把 2 到 n 的数都先当作素数写下来，
//   1. 找到最小的还没被划掉的数 p，它就是素数；
//   2. 把 p 的倍数 p*p, p*p+p, p*p+2p, ... 都划掉（它们有因子 p，不是素数）；
//      从 p*p 开始即可，因为更小的倍数 k*p（k < p）已被 k 的素因子划掉了；
//   3. 重复，直到 p*p > n。剩下没被划掉的就是全部素数。
#include <iostream>
#include <limits>
#include <vector>
using namespace std;

const int MAXN = 10000000;   // n 的上限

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
    int n;
    cout << "请输入 n（2 到 " << MAXN << " 之间），求不超过 n 的素数：";
    if (!(cin >> n)) {
        if (!cin.eof())
            cout << "输入有误：请输入一个整数。" << endl;
        waitForEnter();
        return 0;
    }
    if (n < 2 || n > MAXN) {
        cout << "n 应在 2 到 " << MAXN << " 之间（比 2 小的数里没有素数）。" << endl;
        waitForEnter();
        return 0;
    }
    // composite[i] 为 true 表示 i 已被划掉；开始时都没划掉
    vector<bool> composite(n + 1, false);
    for (long long p = 2; p * p <= n; ++p) {
        if (composite[p])
            continue;                       // p 已被划掉，不是素数
        for (long long m = p * p; m <= n; m += p)
            composite[m] = true;            // 划掉 p 的倍数
    }
    // 数一数剩下的素数，再每行 10 个打印出来
    int count = 0;
    for (int i = 2; i <= n; ++i)
        if (!composite[i])
            ++count;
    cout << "不超过 " << n << " 的素数共有 " << count << " 个：" << endl;
    int printed = 0;
    for (int i = 2; i <= n; ++i) {
        if (composite[i])
            continue;
        cout << i;
        ++printed;
        cout << (printed % 10 == 0 || printed == count ? "\n" : " ");
    }
    waitForEnter();
    return 0;
}
