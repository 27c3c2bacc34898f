// 天数转日期：已知年份和“这一年的第几天”，求是几月几日。
// 方法：从 1 月开始，天数比这个月的天数多，就减去这个月的天数、进到下个月；
// 直到剩下的天数不超过当月天数，剩下的就是日。
// 闰年的 2 月有 29 天，平年只有 28 天。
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
    int year, dayNumber;
    cout << "请输入年份和这一年的第几天（用空格分开，例如 2024 60）：";
    if (!(cin >> year >> dayNumber) || year <= 0) {
        if (!cin.eof())
            cout << "输入有误：请输入两个正整数。" << endl;
        waitForEnter();
        return 0;
    }
    // 第一步：检查天数是否在这一年的范围内
    int daysOfYear = isLeapYear(year) ? 366 : 365;
    if (dayNumber < 1 || dayNumber > daysOfYear) {
        cout << year << " 年只有 " << daysOfYear << " 天，天数应在 1 到 "
             << daysOfYear << " 之间。" << endl;
        waitForEnter();
        return 0;
    }
    // 第二步：一个月一个月地减去整月的天数
    int month = 1;
    int day = dayNumber;
    while (day > daysOf(year, month)) {
        day -= daysOf(year, month);
        ++month;
    }
    // 第三步：剩下的 day 就是这个月的第几日
    cout << year << " 年的第 " << dayNumber << " 天是：" << month << "月" << day << "日" << endl;
    waitForEnter();
    return 0;
}
