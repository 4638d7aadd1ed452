#include "UpdateArchive.h"

#include <QFile>
#include <QSaveFile>

bool compressFile(const QString& src, const QString& dst, int level)
{
    QFile source(src);
    if (!source.exists() || !source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    if (level < -1 || level > 9)
        level = -1;
    const QByteArray packed = qCompress(data, level);
    if (packed.isEmpty())
        return false;
    // Empty data still carries its four-byte length header.
    QSaveFile destination(dst);
    if (!destination.open(QIODevice::WriteOnly))
        return false;
    if (destination.write(packed) != packed.size()) {
        destination.cancelWriting();
        return false;
    }
    return destination.commit();
}
