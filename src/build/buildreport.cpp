/*
 * Turns the compiler's raw diagnostics into the build report. The bytes become text, warnings and
 * errors are counted by word, the text is translated row by row, and a success or failure header
 * goes before it. The text and both counts stay in the globals.
 */
#include "buildreport.h"

#include "files.h"

namespace parvix {

int countOccurrences(std::string_view text, std::string_view word)
{
    // The same left-to-right, non-overlapping matches as replaceAll, so the count is exactly
    // what removing the word would take away, over its length.
    if (word.empty())
        return 0;
    int count = 0;
    // Substrings count too: in "2 errors" the word "error" matches once, and "errorerror" gives
    // matches at 0 and 5, so 2.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

Text translateDiagnostics(std::string_view diagnostics)
{
    Text text(diagnostics);
    for (const Translation &row : diagnosticTranslations)
        text = replaceAll(text, row.find, row.replacement);
    return text;
}

Text successHeader(int warningCount)
{
    return "编译成功！！！\r\n警告:" + formatAsText(warningCount) + "    错误:0\r\n";
}

Text failureHeader(int warningCount, int errorCount)
{
    return "编译失败。。。\r\n警告:" + formatAsText(warningCount) + "    错误:" + formatAsText(errorCount)
           + "\r\n";
}

Text makeReport(std::string_view diagnosticsBytes, Globals &globals)
{
    globals.diagnosticsText = extractTextFromBytes(diagnosticsBytes);
    // Counts are taken from the untranslated text, so whatever the translation rows replace does
    // not change them.
    globals.warningCount = countOccurrences(globals.diagnosticsText, "warning");
    globals.errorCount = countOccurrences(globals.diagnosticsText, "error");
    globals.diagnosticsText = translateDiagnostics(globals.diagnosticsText);
    // Success is decided by the error count alone, so a report with only warnings still gets the
    // success header.
    if (globals.errorCount == 0)
        return successHeader(globals.warningCount) + globals.diagnosticsText;
    return failureHeader(globals.warningCount, globals.errorCount) + globals.diagnosticsText;
}

} // namespace parvix
