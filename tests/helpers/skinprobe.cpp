// A workbench started as the program starts, in a run folder chosen by the test, that says
// what became of its skin. Arguments: the run folder and the folder for the drive folders.
// It prints whether it can write beside the run folder (where the skin file goes), whether
// the skin file was written, whether the skin is applied, and whether the skin changes how
// the menu bar looks.
#include "gbkcodec.h"
#include "paths.h"
#include "runenvironment.h"
#include "skin.h"
#include "workbench.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace parvix;

namespace {
void say(const char *question, bool answer)
{
    std::printf("%s: %s\n", question, answer ? "yes" : "no");
    std::fflush(stdout);
}

// Whether this process may make a file in the folder: tried, not judged from its mode bits,
// since a capability or an access list may say otherwise.
bool canMakeFileIn(const QString &folder)
{
    const QByteArray probe = nativeName(folder) + "/.parvix-write-probe";
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    RunEnvironment e = RunEnvironment::defaults();
    e.runFolder = QString::fromLocal8Bit(argv[1]);
    e.driveRoot = QString::fromLocal8Bit(argv[2]);
    setRunEnvironment(e);
    say("can write beside the run folder", canMakeFileIn(QFileInfo(e.runFolder).path()));

    Workbench workbench;
    workbench.openStartWindow();
    say("skin file written", QFile::exists(toNativePath(skinFile())));
    say("skin applied", qApp->styleSheet() == decodeGbk(skinData()));

    QMenuBar *menuBar = qobject_cast<QMainWindow *>(workbench.mainWindow().widget())->menuBar();
    const QImage skinned = menuBar->grab().toImage();
    qApp->setStyleSheet(QString());
    say("skin changes the look", menuBar->grab().toImage() != skinned);
    _exit(0);
}
