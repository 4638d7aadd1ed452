#include "QuelmOLib.h"

#include "KAudioFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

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
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

bool QuelmOLib::convertStereoToMono(const QString& source, const QString& destination)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    const QFileInfo from(source);
    const QFileInfo to(destination);
    if (!from.isFile())
        return false;
    if (from.canonicalFilePath() != to.absoluteFilePath() &&
        from.canonicalFilePath() != to.canonicalFilePath())
        return convertToMono(QFile::encodeName(source).constData(),
                             QFile::encodeName(destination).constData());
    // In place: convert beside the file (same extension, so the same
    // format), then put the result in its place.
    QTemporaryFile partial(
        to.absoluteDir().filePath(QStringLiteral(".mono-XXXXXX.") + to.suffix()));
    if (!partial.open())
        return false;
    const QString partialPath = partial.fileName();
    partial.close();
    if (!convertToMono(QFile::encodeName(source).constData(),
                       QFile::encodeName(partialPath).constData()))
        return false;
    QFile::remove(destination);
    if (!QFile::rename(partialPath, destination))
        return false;
    partial.setAutoRemove(false);
    return true;
}
