/*
 * Holds the snippet tree's rows in tree order, each row's index equal to its position, and finds
 * the row that loads a file for an index. The file is nullptr for every category and for topics 1
 * to 5 and 26 to 34. Each file name begins with a backslash, so it is appended directly to the
 * snippet folder.
 */
#include "snippettable.h"

namespace parvix {

// The item texts use ASCII parentheses and keep their trailing blanks; the file names are
// the files' own, which differ from the item texts in places.
const std::array<SnippetRow, 35> snippetTable = {{
    {0, 1, "排序", nullptr},
    {1, 2, "插入排序", nullptr},
    {2, 2, "选择排序", nullptr},
    {3, 2, "冒泡排序", nullptr},
    {4, 2, "快速排序", nullptr},
    {5, 2, "希尔排序", nullptr},
    {6, 1, "高精度运算", nullptr},
    {7, 2, "高精度加法(大数加大数)", "\\高精度运算\\大数加大数.cpp"},
    {8, 2, "高精度乘法(大数乘小数)", "\\高精度运算\\大数乘小数.cpp"},
    {9, 2, "高精度乘法(大数乘大数)", "\\高精度运算\\大数乘大数.cpp"},
    {10, 2, "高精度除法(大数除小数)", "\\高精度运算\\大数除小数.cpp"},
    {11, 2, "字符串转数组存储", "\\高精度运算\\字符串转数组.cpp"},
    {12, 1, "日期问题", nullptr},
    {13, 2, "判断闰年", "\\日期问题\\判断闰年.cpp"},
    {14, 2, "天数转日期", "\\日期问题\\天数转日期.cpp"},
    {15, 2, "日期转天数", "\\日期问题\\日期转天数.cpp"},
    {16, 1, "数论问题", nullptr},
    {17, 2, "GCD最大公约数", "\\数论问题\\最大公约数.cpp"},
    {18, 2, "最小公倍数", "\\数论问题\\最小公倍数.cpp"},
    {19, 2, "单独求欧拉函数", "\\数论问题\\单独求欧拉函数.cpp"},
    {20, 2, "筛素数 ", "\\数论问题\\筛素数.cpp"},
    {21, 2, "随机素数测试(伪素数原理)", "\\数论问题\\随机素数测试(伪素数原理).cpp"},
    {22, 2, "模线性方程 ", "\\数论问题\\模线性方程.cpp"},
    {23, 2, "组合数C(n,r)", "\\数论问题\\组合数 C(n, r).cpp"},
    {24, 2, "约瑟夫环问题(数学方法)", "\\数论问题\\约瑟夫环问题（数学方法）.cpp"},
    {25, 1, "数据结构", nullptr},
    {26, 2, "最长有序子序列", nullptr},
    {27, 2, "最长公共子序列", nullptr},
    {28, 2, "二分查找", nullptr},
    {29, 2, "树状数组", nullptr},
    {30, 2, "LCA离线算法", nullptr},
    {31, 1, "字符串匹配", nullptr},
    {32, 1, "计算几何", nullptr},
    {33, 1, "图论", nullptr},
    {34, 1, "网络流", nullptr},
}};

// Scans every row, so the first row with this index and a file wins. Since the indexes are unique,
// that is the row at that position. An index that is outside 0 to 34, or whose row has no file,
// gives nullptr.
const SnippetRow *snippetLoadedBy(int index)
{
    for (const SnippetRow &row : snippetTable)
        if (row.index == index && row.file)
            return &row;
    return nullptr;
}

} // namespace parvix
