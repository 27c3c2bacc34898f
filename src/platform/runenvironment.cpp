#include "runenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <optional>

namespace parvix {

namespace {
std::optional<RunEnvironment> &installed()
{
    static std::optional<RunEnvironment> environment;
    return environment;
}
} // namespace

RunEnvironment RunEnvironment::defaults()
{
    RunEnvironment e;
    e.runFolder = QCoreApplication::applicationDirPath();
    e.driveRoot = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // A Chinese Windows console speaks GBK; xterm does the same through luit.
    e.terminal = {QStringLiteral("xterm"), QStringLiteral("-en"), QStringLiteral("GBK"),
                  QStringLiteral("-fa"), QStringLiteral("WenQuanYi Micro Hei Mono"),
                  QStringLiteral("-e")};
    e.clock = [] { return QDateTime::currentDateTime(); };
    return e;
}

QString RunEnvironment::driveFolder(char letter) const
{
    const char lower = (letter >= 'A' && letter <= 'Z') ? char(letter - 'A' + 'a') : letter;
    const QString folder = driveRoot + QStringLiteral("/drive_") + QChar::fromLatin1(lower);
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        // Private to the user: nobody else may read the build files or plant a program there.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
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
