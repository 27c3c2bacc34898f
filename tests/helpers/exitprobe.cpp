// A workbench started as the program starts, whose exit question is answered by this probe
// through the real message box. Arguments: a scratch folder, and the mode
// "<menu|close>-<yes|no|enter|escape>".
#include "programexit.h"
#include "runenvironment.h"
#include "uilanguage.h"
#include "workbench.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace parvix;

namespace {
// Flushes after every line because the probe ends with _exit, which skips stdio's buffers;
// unflushed lines would never reach the test reading the pipe.
void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The first visible top-level widget named MainWindow; null while it is missing or hidden.
QMainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("MainWindow") && widget->isVisible())
            return qobject_cast<QMainWindow *>(widget);
    return nullptr;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    // So the button texts printed below are Qt's Chinese ones whatever the locale.
    installChineseTranslations();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString mode = QString::fromLatin1(argv[2]);
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = folder + QStringLiteral("/Workbench");
    e.driveRoot = folder + QStringLiteral("/drives");
    setRunEnvironment(e);
    // This line reaches the output only if the registered exit routines run before the process
    // ends.
    registerExitRoutine([] { say(QStringLiteral("exit routines ran")); });

    QTimer answer;
    // Polls every 20 ms until a message box is the active modal widget, reports its title, text,
    // Yes and No texts and default button, then answers once: a click for -yes or -no, otherwise a
    // Return or Escape key press sent to the box.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        say(QStringLiteral("asked: ") + box->windowTitle() + QLatin1Char('|') + box->text());
        say(QStringLiteral("buttons: ") + box->button(QMessageBox::Yes)->text() + QLatin1Char('|')
            + box->button(QMessageBox::No)->text());
        say(QStringLiteral("default: ") + (box->defaultButton() ? box->defaultButton()->text() : QStringLiteral("none")));
        if (mode.endsWith(QStringLiteral("-yes"))) {
            box->button(QMessageBox::Yes)->click();
        } else if (mode.endsWith(QStringLiteral("-no"))) {
            box->button(QMessageBox::No)->click();
        } else {
            const auto key = mode.endsWith(QStringLiteral("-enter")) ? Qt::Key_Return : Qt::Key_Escape;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        }
    });

    // The question is put once MainWindow is shown with its start-up done (the splash has
    // closed), however long a loaded machine takes to get there.
    QDeadlineTimer ceiling(60000);
    QTimer started;
    QObject::connect(&started, &QTimer::timeout, [&] {
        QMainWindow *window = mainWindow();
        if (!window || QApplication::activeModalWidget()) {
            // After 60 seconds without a ready main window, it says so and ends with code 3.
            if (ceiling.hasExpired()) {
                say(QStringLiteral("no main window"));
                _exit(3);
            }
            return;
        }
        started.stop();
        // Started before the trigger or close, because the exit question runs its own event loop
        // inside that call and only a timer already running can answer it there.
        answer.start(20);
        if (mode.startsWith(QStringLiteral("menu"))) {
            for (QAction *action : window->findChildren<QAction *>())
                if (action->text() == QString::fromUtf8(u8"退出(&X)"))
                    action->trigger();
        } else {
            window->close();
        }
        // Reached once the call returns with the question answered; _exit(7) then ends at once
        // without exit routines, so "exit routines ran" shows only when the program itself ended
        // during the call.
        say(window->isVisible() ? QStringLiteral("kept open") : QStringLiteral("closed"));
        _exit(7);
    });
    started.start(20);

    // Both timers fire only while startProgram processes events.
    startProgram();
}
