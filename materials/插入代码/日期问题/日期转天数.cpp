// 日期转天数：已知年、月、日，求这一天是这一年的第几天。
// 方法：把这个月之前各个整月的天数加起来，再加上日。
// 如果是闰年，2 月有 29 天，所以 3 月及以后的日期要多算一天。
#include <iostream>
#include <limits>
using namespace std;

// 平年每个月的天数，下标 1~12 对应 1 月~12 月（下标 0 不用）
const int DAYS_IN_MONTH[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 某年某月的天数：闰年 2 月多一天
int daysOf(int year, int month)
{
    if (month == 2 && isLeapYear(year))
        return 29;
    return DAYS_IN_MONTH[month];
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
    int year, month, day;
    cout << "请输入年 月 日（用空格分开，例如 2023 12 31）：";
    if (!(cin >> year >> month >> day) || year <= 0) {
        if (!cin.eof())
            cout << "输入有误：请输入三个正整数。" << endl;
        waitForEnter();
        return 0;
    }
    // 第一步：检查日期是否存在（例如 2023 年没有 2 月 29 日）
    if (month < 1 || month > 12) {
        cout << "月份应在 1 到 12 之间。" << endl;
        waitForEnter();
        return 0;
    }
    if (day < 1 || day > daysOf(year, month)) {
        cout << year << " 年 " << month << " 月只有 " << daysOf(year, month) << " 天。" << endl;
        waitForEnter();
        return 0;
    }
    // 第二步：累加前面各个整月的天数
    int total = 0;
    for (int m = 1; m < month; ++m)
        total += daysOf(year, m);
    // 第三步：再加上本月的日
    total += day;
    cout << year << "年" << month << "月" << day << "日是这一年的第 " << total << " 天。" << endl;
    waitForEnter();
    return 0;
}
