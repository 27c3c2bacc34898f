#include "files.h"

#include "paths.h"

#include <QFile>
#include <QSaveFile>

namespace parvix {

std::optional<Text> tryLoadNativeFileBytes(const QString &nativePath)
{
    QFile file(nativePath);
    // QFile refuses to open a folder; a read that fails half-way is no file's content either.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Text(bytes.constData(), static_cast<size_t>(bytes.size()));
}

Text loadNativeFileBytes(const QString &nativePath)
{
    return tryLoadNativeFileBytes(nativePath).value_or(Text());
}

bool storeNativeFileBytes(const QString &nativePath, std::string_view bytes)
{
    QSaveFile file(nativePath);
    // Unbuffered, so that a short write shows in write()'s count here; a buffered write that
    // came up short at commit time would be renamed over the target as it stood.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

Text loadFileBytes(std::string_view systemPath)
{
    return loadNativeFileBytes(toNativePath(systemPath));
}

bool storeFileBytes(std::string_view systemPath, std::string_view bytes)
{
    return storeNativeFileBytes(toNativePath(systemPath), bytes);
}

bool removeFile(std::string_view systemPath)
{
    return QFile::remove(toNativePath(systemPath));
}

Text extractTextFromBytes(std::string_view bytes)
{
    const size_t zero = bytes.find('\0');
    return Text(bytes.substr(0, zero));
}

} // namespace parvix
