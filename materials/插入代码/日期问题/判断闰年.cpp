// 判断闰年。
// 地球绕太阳一圈约 365.2422 天，比 365 天多出将近 1/4 天，
// 所以每 4 年补一天（2 月变成 29 天），这一年就是闰年。
// 但每 4 年补一天又稍稍补多了，于是规定：
//   1. 能被 4 整除、但不能被 100 整除的年份是闰年（如 2024）；
//   2. 能被 400 整除的年份也是闰年（如 2000）；
//   3. 其余的都不是闰年（如 2023，以及能被 100 整除的 1900）。
#include <iostream>
#include <limits>
using namespace std;

// 按上面的规则判断：先看 400，再看 100，最后看 4，也可以写成一个表达式
bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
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
    int year;
    cout << "请输入年份（正整数）：";
    if (!(cin >> year) || year <= 0) {
        if (!cin.eof())
            cout << "输入有误：年份应是正整数，例如 2024。" << endl;
        waitForEnter();
        return 0;
    }
    if (isLeapYear(year))
        cout << year << " 年是闰年，这一年有 366 天，2 月有 29 天。" << endl;
    else
        cout << year << " 年不是闰年，这一年有 365 天，2 月有 28 天。" << endl;
    waitForEnter();
    return 0;
}
