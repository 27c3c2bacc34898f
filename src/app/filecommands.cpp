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
const char saveFileFilter[] = "C++文件(*.cpp)|*.cpp|C文件(*.c)|*.c|文本文件(*.txt)|*.txt";

void onMenuNew(CodeEditor &editor)
{
    if (showMessageBox("是否有保存原有文件", kButtonsYesNo | kIconQuestion, "提醒") == kAnswerYes)
        editor.setText(newFileTemplate);
}

void onMenuOpen(CodeEditor &editor, CommonDialog &openDialog)
{
    openDialog.kind = forms::DialogKind::OpenFile;
    openDialog.title = "打开指定文件";
    openDialog.filter = openFileFilter;
    if (!showFileDialog(openDialog))
        return;
    // A file that cannot be read is no empty file: replacing the learner's text with nothing
    // would lose it, and the next compile would build an empty program. Any size of source
    // is opened, but only a regular file: a pipe would freeze the window, a device fill memory.
    const FileRead read = readRegularFile(openDialog.fileName, kNoSizeLimit);
    if (!read.bytes) {
        showMessageBox("打开失败：" + fromQt(openDialog.fileName) + "\r\n" + fromQt(describeFileFault(read.fault)),
                       kIconWarning, "打开");
        return;
    }
    editor.setText(extractTextFromBytes(*read.bytes));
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
    if (!storeNativeFileBytes(path, bytes))
        showMessageBox("保存失败：" + fromQt(path), kIconWarning, "保存");
}

} // namespace parvix
