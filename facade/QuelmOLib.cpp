#include "QuelmOLib.h"

#include "KAudioFile.h"
#include "KErrors.h"
#include "KReplaceFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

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

bool QuelmOLib::writeStreamInFile(const QString& path, const QString& text, QString* error)
{
    const QByteArray bytes = text.toUtf8();
    KReplaceFile file;
    int result = openReplaceFile(&file, QFile::encodeName(path).constData(), ".tmp",
                                 QLX_REPLACE_KEEP_TARGET);
    if (result == QLX_OK) {
        FILE* out = replaceFileStream(&file);
        if (out) {
            // A short write leaves the stream's error set: the commit then
            // refuses to put the file in place.
            static_cast<void>(fwrite(bytes.constData(), 1, bytes.size(), out));
            result = commitReplaceFile(&file);
        } else {
            discardReplaceFile(&file);
            result = QLX_ERR_FILE_WRITE;
        }
    }
    if (result == QLX_OK)
        return true;
    if (error)
        *error = file.ioErrno ? QString::fromLocal8Bit(strerror(file.ioErrno))
                              : QString::fromUtf8(getErrorText(result));
    return false;
}

bool QuelmOLib::convertStereoToMono(const QString& source, const QString& destination)
{
    if (source.isEmpty() || destination.isEmpty() || !QFileInfo(source).isFile())
        return false;
    // The mono copy is made beside the destination and only then takes its
    // place, so the destination may be the source itself. The temporary ends
    // with the destination's extension, which chooses the format.
    const QByteArray suffix = ".mono." + QFile::encodeName(QFileInfo(destination).suffix());
    KReplaceFile partial;
    if (openReplaceFile(&partial, QFile::encodeName(destination).constData(), suffix.constData(),
                        QLX_REPLACE_KEEP_TARGET) != QLX_OK)
        return false;
    if (!convertToMono(QFile::encodeName(source).constData(), partial.temporary)) {
        discardReplaceFile(&partial);
        return false;
    }
    return commitReplaceFile(&partial) == QLX_OK;
}
