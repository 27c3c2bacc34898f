// 随机素数测试（伪素数原理）。
// 费马小定理：若 p 是素数，a 不是 p 的倍数，则 a^(p-1) ≡ 1 (mod p)。
// 于是找一个底数 a，若 a^(n-1) mod n 不等于 1，n 一定是合数；
// 若等于 1，n “很可能”是素数。可惜反过来不成立：满足 a^(n-1) ≡ 1 (mod n)
// 的合数叫作以 a 为底的伪素数，例如 341 = 11 * 31 满足 2^340 ≡ 1 (mod 341)。
// 更糟的是卡迈克尔数（561、1105、1729……）：对所有与它互素的底数都满足，费马测试必然认错。
// 米勒-拉宾测试多查一步：p 是素数时，x^2 ≡ 1 (mod p) 只有 x ≡ 1 和 x ≡ p-1 两个解。
// 把 n-1 写成 d * 2^s（d 为奇数），依次看 a^d, a^(2d), ..., a^(n-1)：
// 若某一步从不是 ±1 的数平方后变成 1，就找到了 1 的“非平凡平方根”，n 必是合数。
// 对任何奇合数，至少 3/4 的底数能揭穿它，随机取 20 个底数，认错的机会不到 4^-20。
#include <cstdlib>
#include <iostream>
#include <limits>
using namespace std;

typedef unsigned long long ull;

// (a * b) mod n，用“加倍相加”避免 a * b 溢出（n < 2^63 时 a + a 不会溢出）
ull mulMod(ull a, ull b, ull n)
{
    ull result = 0;
    a %= n;
    while (b > 0) {
        if (b & 1)
            result = (result + a) % n;
        a = (a + a) % n;
        b >>= 1;
    }
    return result;
}

// a^e mod n，快速幂：e 的每个二进制位决定要不要乘上当前的 a^(2^i)
ull powMod(ull a, ull e, ull n)
{
    ull result = 1 % n;
    a %= n;
    while (e > 0) {
        if (e & 1)
            result = mulMod(result, a, n);
        a = mulMod(a, a, n);
        e >>= 1;
    }
    return result;
}

// 用底数 a 做一轮米勒-拉宾测试；返回 true 表示 n 通过（可能是素数）
bool millerRabinRound(ull n, ull a, ull d, int s)
{
    ull x = powMod(a, d, n);          // 第一步：x = a^d
    if (x == 1 || x == n - 1)
        return true;
    for (int i = 1; i < s; ++i) {     // 第二步：反复平方，看 a^(2d)、a^(4d)……
        x = mulMod(x, x, n);
        if (x == n - 1)
            return true;
        if (x == 1)
            return false;             // 出现了 1 的非平凡平方根
    }
    return false;                     // a^(n-1) 不是 1，或平方到最后也没遇到 n-1
}

// 取 2 到 n-2 之间的随机底数（rand() 每次只给 31 位，拼两次）
ull randomBase(ull n)
{
    ull r = ((ull)rand() << 31) | (ull)rand();
    return 2 + r % (n - 3);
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
    srand(20240601);   // 固定种子：每次运行选出同样的底数，结果可以重复
    long long input;
    cout << "请输入一个要测试的正整数（不超过 10^18）：";
    if (!(cin >> input) || input < 1 || input > 1000000000000000000LL) {
        if (!cin.eof())
            cout << "输入有误：请输入 1 到 1000000000000000000 之间的整数。" << endl;
        waitForEnter();
        return 0;
    }
    ull n = (ull)input;
    if (n < 4 || n % 2 == 0) {        // 小数和偶数直接判断
        cout << n << (n == 2 || n == 3 ? " 是素数。" : " 不是素数。") << endl;
        waitForEnter();
        return 0;
    }
    // 先演示费马测试：卡迈克尔数在这里会蒙混过关
    bool fermat = powMod(2, n - 1, n) == 1;
    cout << "费马测试（底数 2）：" << (fermat ? "通过" : "不通过，必是合数") << endl;
    // 把 n-1 写成 d * 2^s
    ull d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    const int ROUNDS = 20;
    for (int i = 0; i < ROUNDS; ++i) {
        ull a = randomBase(n);
        if (!millerRabinRound(n, a, d, s)) {
            if (fermat)
                cout << n << " 是以 2 为底的伪素数，骗过了费马测试。" << endl;
            cout << "米勒-拉宾测试：底数 " << a << " 揭穿了它，" << n << " 不是素数。" << endl;
            waitForEnter();
            return 0;
        }
    }
    cout << "米勒-拉宾测试：" << ROUNDS << " 个随机底数都通过，" << n << " 很可能是素数。" << endl;
    waitForEnter();
    return 0;
}
