#include "recovery.h"

#include "codeeditor.h"
#include "endsignals.h"
#include "gbkcodec.h"
#include "programexit.h"
#include "recoveryfiles.h"
#include "userdialogs.h"

#include <QtGlobal>

#include <cstdlib>

namespace parvix {

namespace {

CodeEditor *watchedEditor = nullptr;
QtMessageHandler previousHandler = nullptr;

// Once: a second way out (a signal during the exit routines, say) writes no second copy.
void keepText()
{
    CodeEditor *editor = watchedEditor;
    watchedEditor = nullptr;
    if (!editor)
        return;
    const Text text = editor->getText();
    if (!text.empty())
        writeRecoveryFile(text);
}

void onLostDisplay()
{
    if (!watchedEditor)
        return;
    keepText();
    endProgram(EXIT_FAILURE);
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        keepText();
    if (previousHandler)
        previousHandler(type, context, message);
    // Qt would abort next; the exit routines still end what the workbench started.
    if (type == QtFatalMsg)
        endProgram(EXIT_FAILURE);
}

} // namespace

void keepTextOnOutsideEnd(CodeEditor &editor)
{
    watchedEditor = &editor;
    watchEndSignals([](int signal) {
        keepText();
        endProgram(128 + signal);
    });
    // Qt's X11 platform ends the process with exit(1) when the connection to the X server
    // breaks; a handler registered now runs before those registered earlier.
    std::atexit(onLostDisplay);
    previousHandler = qInstallMessageHandler(onMessage);
}

void tellRecoveredFiles()
{
    const QStringList files = takeUntoldRecoveryFiles();
    if (files.isEmpty())
        return;
    Text where;
    for (const QString &file : files)
        where += "\r\n" + fromQt(file);
    showMessageBox("上次工作台没有正常退出（被系统结束或显示断开），编辑框里的文本已保存在：" + where, kIconInformation,
                   "恢复");
}

} // namespace parvix
