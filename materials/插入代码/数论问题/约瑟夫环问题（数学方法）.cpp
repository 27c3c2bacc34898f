// 约瑟夫环问题（数学方法）：n 个人围成一圈，编号 1 到 n，
// 从 1 号开始报数，报到 k 的人出圈，下一个人重新从 1 报起，
// 直到只剩一个人。求最后留下的人的编号。
// 用数组模拟要一个一个地数，很慢；数学方法只需一个递推式。
// 先把编号改为从 0 开始（0 到 n-1），设 f(i) 是 i 个人时留下的人的编号：
//   1. 只有 1 个人时，留下的就是他：f(1) = 0；
//   2. i 个人时，第一个出圈的是编号 (k-1) % i，接着从编号 k % i 的人重新报数，
//      这就变成 i-1 个人的问题。把新问题里的编号 j 换回原来的编号是 (j + k) % i，
//      所以 f(i) = (f(i-1) + k) % i。
// 从 f(1) 一直推到 f(n)，再加 1 换回从 1 开始的编号。
#include <iostream>
#include <limits>
using namespace std;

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
    long long n, k;
    cout << "请输入人数 n 和报数 k（正整数，用空格分开）：";
    if (!(cin >> n >> k) || n < 1 || k < 1 || n > 100000000 || k > 1000000000) {
        if (!cin.eof())
            cout << "输入有误：n 应在 1 到 100000000 之间，k 在 1 到 1000000000 之间。" << endl;
        waitForEnter();
        return 0;
    }
    long long f = 0;                  // f(1) = 0
    for (long long i = 2; i <= n; ++i)
        f = (f + k) % i;              // f(i) = (f(i-1) + k) % i
    cout << n << " 个人，报到 " << k << " 出圈，最后留下的是第 " << f + 1 << " 号。" << endl;
    waitForEnter();
    return 0;
}
