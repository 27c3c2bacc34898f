#include "skin.h"

#include "files.h"
#include "paths.h"
#include "skinengine.h"

#include <QFile>

namespace parvix {

const Text &skinData()
{
    static const Text data = [] {
        QFile resource(QStringLiteral(":/skin/parvix.qss"));
        resource.open(QIODevice::ReadOnly);
        const QByteArray bytes = resource.readAll();
        return Text(bytes.constData(), static_cast<size_t>(bytes.size()));
    }();
    return data;
}

Text skinFile()
{
    return queryRunDirectory() + "1.skn";
}

void writeAndApplySkin()
{
    // The skin is applied from the bytes just written rather than read back, so that it
    // holds also where this user cannot write beside the run folder (an install under /usr).
    storeFileBytes(skinFile(), skinData());
    applySkin(skinData());
}

} // namespace parvix
