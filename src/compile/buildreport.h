#pragma once

#include "buildglobals.h"
#include "text.h"

#include <string_view>

namespace parvix {

struct Translation {
    std::string_view find;
    std::string_view replacement;
};

// The compiler's most common phrases and their Chinese, applied in this order, each row to
// the result of the row before, every occurrence, case-sensitive. Row 1 turns the build
// source's name as the diagnostic line gives it ("main.cpp", run in the drive C folder) plus
// ":" into "行", so that a diagnostic about a source line reads "行", the number, ":".
inline constexpr Translation diagnosticTranslations[] = {
    {"main.cpp:", "行"},
    {"warning", "警告"},
    {"error", "错误"},
    {"no newline at end of file", "在程序末尾没有新的换行"},
    {"does not name a type", "没有定义其变量类型"},
    {"was not declared in this scope", "标识符没有声明在这个范围内"},
    {"No such file or directory", "没有找到相对应的头文件或目录"},
    {"expected", "期待出现"},
    {"at end of input", "在输入的末尾"},
    {"before", "先于"},
    {"token", "标识符"},
    {"primary-expression", "基本表达式"},
    {"In function", "在函数中"},
    {"ISO C++ forbids declaration of", "c++标准库中禁止声明"},
    {"with no type", "没有类型"},
};

// The occurrences of a word, case-sensitive, also inside longer words: the bytes that
// removing every occurrence takes away, divided by the word's length.
int countOccurrences(std::string_view text, std::string_view word);

// Every row of diagnosticTranslations applied in turn: exactly the bytes that a replaceAll
// of each row on the result of the row before gives, made in one pass over the text.
Text translateDiagnostics(std::string_view diagnostics);
// The same, appended to out.
void appendTranslation(std::string_view diagnostics, Text &out);

// "编译成功！！！\r\n警告:" <warnings> "    错误:0\r\n"
Text successHeader(int warningCount);
// "编译失败。。。\r\n警告:" <warnings> "    错误:" <errors> "\r\n"
Text failureHeader(int warningCount, int errorCount);

// The build report from the diagnostics file's bytes: the text up to the first zero byte
// becomes diagnosticsText; warningCount and errorCount are counted on it before it is
// translated; the result is the success header (errorCount 0) or the failure header, followed
// by the translated diagnosticsText. It is the text that goes into the output box.
Text makeReport(std::string_view diagnosticsBytes, BuildGlobals &globals);

} // namespace parvix
