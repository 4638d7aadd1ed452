#include "QuelmOLib.h"

#include <QFile>
#include <QSaveFile>

QString QuelmOLib::readStreamFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QString();
    QString text = QString::fromUtf8(bytes);
    // An empty file still reads successfully: give an empty, non-null text.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

bool QuelmOLib::writeStreamInFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
