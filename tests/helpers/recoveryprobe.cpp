// A workbench started as the program starts, with a scratch folder as its data folder. Once
// MainWindow is up, the probe puts a text into the editor (none for "empty") and says "ready";
// the test then ends it from outside. Arguments: the scratch folder, "text" or "empty".
#include "codeeditor.h"
#include "programexit.h"
#include "runenvironment.h"
#include "workbench.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace parvix;

const char probeText[] = "// \xD6\xD0\xCE\xC4 \x81\r\nint main() { return 0; }\r\n";

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool empty = std::strcmp(argv[2], "empty") == 0;
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = folder + QStringLiteral("/Workbench");
    e.driveRoot = folder + QStringLiteral("/data");
    setRunEnvironment(e);
    registerExitRoutine([] {
        std::printf("exit routines ran\n");
        std::fflush(stdout);
    });

    QDeadlineTimer ceiling(60000);
    QTimer started;
    QObject::connect(&started, &QTimer::timeout, [&] {
        CodeEditor *editor = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("MainWindow") && widget->isVisible())
                editor = widget->findChild<CodeEditor *>();
        if (!editor || QApplication::activeModalWidget()) {
            if (ceiling.hasExpired())
                _exit(3);
            return;
        }
        started.stop();
        editor->setText(empty ? Text() : Text(probeText));
        std::printf("ready\n");
        std::fflush(stdout);
    });
    started.start(20);
    startProgram();
}
