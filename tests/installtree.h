#pragma once

// What the install tests look at in an installed tree: a folder's entries, and a whole tree
// listed path by path with each link's target, to compare two trees.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace parvix::testing {

// Every entry of a folder, hidden ones included, sorted by name.
inline QStringList folderEntries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// The text of a symbolic link as it is stored, relative or absolute; empty when not a link.
inline QString linkText(const QString &path)
{
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length > 0 ? QFile::decodeName(QByteArray(target, length)) : QString();
}

// One line per entry under root: "folder/", "file" or "link -> target", sorted.
inline QStringList treeListing(const QString &root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            lines << name + QStringLiteral(" -> ") + linkText(path);
        else if (info.isDir())
            lines << name + QLatin1Char('/');
        else
            lines << name;
    }
    lines.sort();
    return lines;
}

} // namespace parvix::testing
