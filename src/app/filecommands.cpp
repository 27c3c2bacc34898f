#include "filecommands.h"

#include "codeeditor.h"
#include "files.h"
#include "formwindow.h"
#include "gbkcodec.h"
#include "userdialogs.h"

#include <QFileInfo>

namespace parvix {

const char newFileTemplate[] =
    "#include <iostream>\r\nusing namespace std;\r\nint main()\r\n{\r\n   getchar();\r\n   return 0;\r\n}\r\n";
const char openFileFilter[] = "C++文件(*.cpp)|*.cpp|C文件(*.c)|*.c|文本文件(*.txt)|*.txt|所有文件(*.*)|*.*";
const char sourceSuffix[] = "cpp";
const std::size_t openSizeLimit = 16 * 1024 * 1024;
const char saveFileFilter[] = "C++文件(*.cpp)|*.cpp|C文件(*.c)|*.c|文本文件(*.txt)|*.txt";

void onMenuNew(CodeEditor &editor)
{
    // No, the answer that keeps the text, is the default.
    if (showMessageBox("是否有保存原有文件", kButtonsYesNo | kIconQuestion | kDefaultButton2, "提醒") == kAnswerYes)
        editor.setText(newFileTemplate);
}

namespace {

// "12.3 MB", "840 KB" or "512 字节": a size the learner reads at a glance.
Text shortSize(unsigned long long bytes)
{
    if (bytes >= 1024 * 1024)
        return fromQt(QString::number(double(bytes) / (1024 * 1024), 'f', 1)) + " MB";
    if (bytes >= 1024)
        return fromQt(QString::number(double(bytes) / 1024, 'f', 1)) + " KB";
    return std::to_string(bytes) + " 字节";
}

Text openFailure(const QString &name, const FileRead &read)
{
    Text reason = fromQt(describeFileFault(read.fault));
    if (read.fault == FileFault::TooLarge)
        reason = "这个文件有 " + shortSize(read.size) + "（" + std::to_string(read.size) + " 字节），超过了能打开的上限 "
                 + shortSize(openSizeLimit) + "，没有读入。";
    return "打开失败：" + fromQt(name) + "\r\n" + reason;
}

} // namespace

void onMenuOpen(CodeEditor &editor, CommonDialog &openDialog)
{
    openDialog.kind = forms::DialogKind::OpenFile;
    openDialog.title = "打开指定文件";
    openDialog.filter = openFileFilter;
    if (!showFileDialog(openDialog))
        return;
    // A file that cannot be read is no empty file: replacing the learner's text with nothing
    // would lose it, and the next compile would build an empty program. Only a regular file is
    // opened (a pipe would freeze the window, a device fill memory), and one past the bound is
    // refused before a byte of it is read.
    const FileRead read = readRegularFile(openDialog.fileName, openSizeLimit);
    if (!read.bytes) {
        showMessageBox(openFailure(openDialog.fileName, read), kIconWarning, "打开");
        return;
    }
    const Text text = extractTextFromBytes(*read.bytes);
    editor.setText(text);
    // The editor holds the text up to the first zero byte; the learner hears that the rest was
    // left out, since a save now would write the shortened text.
    if (text.size() < read.bytes->size()) {
        const Text offset = std::to_string(text.size());
        showMessageBox("这个文件的第 " + std::to_string(text.size() + 1) + " 个字节（偏移 " + offset
                           + "）是零字节，只读入了它前面的 " + offset
                           + " 个字节，后面的部分没有读入。\r\n现在保存会写出截短的文本。",
                       kIconWarning, "打开");
    }
}

QString withSourceExtension(const QString &chosen)
{
    // Adding ".cpp" to a name that has an extension would write a file the user never chose
    // and leave the chosen one stale. The rule is the save dialog's own for its default
    // suffix, so the name written is the one the dialog asked about.
    if (!QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen + QStringLiteral(".cpp");
    return chosen;
}

namespace {

// The save dialog is told the suffix the save adds, so that it asks before it replaces the
// file that will really be written: "out1" typed over an existing out1.cpp asks, as
// "out1.cpp" does.
bool showSaveDialog(CommonDialog &saveDialog)
{
    const auto kind = saveDialog.kind == forms::DialogKind::OpenFile ? FileDialogKind::Open : FileDialogKind::Save;
    const std::optional<QString> chosen =
        userDialogs().fileDialog({kind, saveDialog.title, saveDialog.filter, sourceSuffix});
    if (!chosen)
        return false;
    saveDialog.fileName = *chosen;
    return true;
}

} // namespace

void onMenuSave(CodeEditor &editor, CommonDialog &saveDialog)
{
    saveDialog.title = "保存文件";
    saveDialog.filter = saveFileFilter;
    if (!showSaveDialog(saveDialog))
        return;
    const QString path = withSourceExtension(saveDialog.fileName);
    const Text bytes = convertTextToBytes(editor.getText());
    // A failed write is told, so the user does not believe the work is saved.
    if (const SaveResult saved = saveNativeFileBytes(path, bytes); !saved)
        showMessageBox("保存失败：" + fromQt(path) + "\r\n" + fromQt(describeSaveFault(saved)), kIconWarning, "保存");
}

} // namespace parvix
