#pragma once

// What the process tests look at from outside: this process's open descriptors and its
// child processes, both read from /proc.

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <vector>

namespace parvix::testing {

inline int openDescriptorCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

struct ChildState {
    pid_t pid;
    char state; // 'Z' for a zombie
};

// The children of this process, running or zombie.
inline std::vector<ChildState> childrenOfThisProcess()
{
    std::vector<ChildState> children;
    const pid_t self = ::getpid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const int pid = entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...; comm may hold blanks and parentheses, so read after the last ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == self)
            children.push_back({pid, fields[0].isEmpty() ? '?' : fields[0][0]});
    }
    return children;
}

inline bool isRunning(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const QByteArray rest = line.mid(line.lastIndexOf(')') + 2);
    return !rest.isEmpty() && rest[0] != 'Z' && rest[0] != 'X';
}

} // namespace parvix::testing
