#include "runenvironment.h"

#include "nativenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <optional>

#include <unistd.h>

namespace parvix {

namespace {
std::optional<RunEnvironment> &installed()
{
    static std::optional<RunEnvironment> environment;
    return environment;
}

// The folder of the running executable, read as bytes: Qt's own answer decodes the name as
// UTF-8 and has nothing for a folder whose name is not.
QString executableFolder()
{
    char link[4096];
    const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof link))
        return QCoreApplication::applicationDirPath();
    QByteArray path(link, length);
    path.truncate(path.lastIndexOf('/'));
    return path.isEmpty() ? QStringLiteral("/") : fromNativeName(path);
}
} // namespace

RunEnvironment RunEnvironment::defaults()
{
    RunEnvironment e;
    e.runFolder = executableFolder();
    e.driveRoot = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // A Chinese Windows console speaks GBK; xterm does the same through luit. The window,
    // 80 columns by 25 lines of a 12-point face, fits a 1024x768 screen whole;
    // it opens where the workbench asks, beside its own window.
    e.terminal = {QStringLiteral("xterm"), QStringLiteral("-T"), terminalTitle, QStringLiteral("-en"),
                  QStringLiteral("GBK"), QStringLiteral("-fa"), QStringLiteral("WenQuanYi Micro Hei Mono"),
                  QStringLiteral("-fs"), QStringLiteral("12"), QStringLiteral("-geometry"),
                  QStringLiteral("80x25") + terminalPlace, QStringLiteral("-e")};
    e.clock = [] { return QDateTime::currentDateTime(); };
    return e;
}

QString RunEnvironment::driveFolder(char letter) const
{
    const char lower = (letter >= 'A' && letter <= 'Z') ? char(letter - 'A' + 'a') : letter;
    const QString folder = driveRoot + QStringLiteral("/drive_") + QChar::fromLatin1(lower);
    // Private to the user: nobody else may read the build files or plant a program there.
    makeNativeFolder(folder, 0700);
    return folder;
}

const RunEnvironment &runEnvironment()
{
    if (!installed())
        installed() = RunEnvironment::defaults();
    return *installed();
}

void setRunEnvironment(RunEnvironment environment)
{
    installed() = std::move(environment);
}

} // namespace parvix
