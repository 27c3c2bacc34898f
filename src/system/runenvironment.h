#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace parvix {

// Everything that differs between a test and a real run: the run folder, the folders that
// stand for drive letters, the terminal that shows console programs, and the clock.
// Production uses defaults(); a test installs its own with setRunEnvironment().
inline const QString terminalTitle = QStringLiteral("%T");
// Within an option of the terminal: "+X+Y", where the window opens on the screen, or nothing
// when no place is asked for.
inline const QString terminalPlace = QStringLiteral("%P");

struct RunEnvironment {
    QString runFolder;        // native path of the folder that holds the program, no trailing '/'
    QString driveRoot;        // drive X stands for driveRoot + "/drive_x"
    QStringList terminal;     // program and options that come before the command it shows;
                              // an option that reads terminalTitle stands for the window's title;
                              // terminalPlace within one for the window's place
    std::function<QDateTime()> clock;

    static RunEnvironment defaults();

    // The folder that stands for a drive letter, made (mode 0700) when it does not exist.
    QString driveFolder(char letter) const;
};

const RunEnvironment &runEnvironment();
void setRunEnvironment(RunEnvironment environment);

} // namespace parvix
