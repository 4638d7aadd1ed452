/*
 * Engine file helpers: reading a whole file as UTF-8 text, writing text, and converting stereo
 * audio to mono. Both writes go through a KReplaceFile in the same order: open beside the
 * destination, write into the temporary, then commit or discard. Each turns the engine's result
 * code, or the errno recorded on the KReplaceFile, into a message for the caller.
 */
#include "QuelmOLib.h"

#include "KAudioFile.h"
#include "KErrors.h"
#include "KReplaceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

QString QuelmOLib::readStreamFromFile(const QString& path)
{
    QFile file(path);
    // Failing to open and failing to read both give a null string, which callers can tell from an
    // empty file.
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
    // The temporary is the path with ".tmp" appended.
    int result = openReplaceFile(&file, QFile::encodeName(path).constData(), ".tmp",
                                 QLX_REPLACE_KEEP_TARGET);
    if (result == QLX_OK) {
        // Without a stream the temporary is discarded and the call reports a write error.
        FILE* out = replaceFileStream(&file);
        if (out) {
            // A short write leaves the stream's error set: the commit then
            // refuses to put the file in place.
            static_cast<void>(fwrite(bytes.constData(), 1, bytes.size(), out));
            // The commit's result becomes the outcome, so a failed write or commit returns false.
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

namespace
{
// Why a mono conversion into destination ended with the engine's result.
QString monoFailure(int result, const QString& source, const QString& destination, int ioErrno)
{
    const QString from = QDir::toNativeSeparators(source);
    const QString to = QDir::toNativeSeparators(destination);
    const QString system = ioErrno ? QString::fromLocal8Bit(strerror(ioErrno)) : QString();
    switch (result) {
    case QLX_ERR_NOT_FOUND:
        // The engine reports both a missing file and an unreadable one with this code, so the file
        // is checked again to pick the message.
        if (!QFileInfo(source).isFile())
            return QCoreApplication::translate("KObjFile", "Le fichier %1 est introuvable.")
                .arg(from);
        return QCoreApplication::translate("KObjFile", "Le fichier %1 ne se lit pas comme un "
                                                       "fichier audio.")
            .arg(from);
    case QLX_ERR_NOT_STEREO:
        return QCoreApplication::translate("KObjFile", "Le fichier %1 n'est pas en stéréo.")
            .arg(from);
    case QLX_ERR_FORMAT:
        return QCoreApplication::translate("KObjFile", "Aucun format audio connu ne s'écrit "
                                                       "sous le nom %1.")
            .arg(to);
    case QLX_ERR_PARAM:
        return QCoreApplication::translate("KObjFile", "Le fichier %1 ne peut pas être converti "
                                                       "dans %2.")
            .arg(from, to);
    default:
        // The system's reason is appended only when an errno was recorded.
        return system.isEmpty()
                   ? QCoreApplication::translate("KObjFile", "Impossible d'écrire le fichier %1")
                         .arg(to)
                   : QCoreApplication::translate("KObjFile",
                                                 "Impossible d'écrire le fichier %1 : %2")
                         .arg(to, system);
    }
}
} // namespace

bool QuelmOLib::convertStereoToMono(const QString& source, const QString& destination,
                                    QString* error)
{
    int result = QLX_ERR_PARAM;
    int ioErrno = 0;
    // An empty source or destination keeps QLX_ERR_PARAM. A source that is not a regular file
    // fails as not found before the destination is touched.
    if (!source.isEmpty() && !destination.isEmpty() && !QFileInfo(source).isFile()) {
        result = QLX_ERR_NOT_FOUND;
    } else if (!source.isEmpty() && !destination.isEmpty()) {
        // The mono copy is made beside the destination and only then takes
        // its place, so the destination may be the source itself. The
        // temporary ends with the destination's extension, which chooses the
        // format.
        const QByteArray suffix = ".mono." + QFile::encodeName(QFileInfo(destination).suffix());
        KReplaceFile partial;
        result = openReplaceFile(&partial, QFile::encodeName(destination).constData(),
                                 suffix.constData(), QLX_REPLACE_KEEP_TARGET);
        if (result == QLX_OK) {
            result = convertToMono(QFile::encodeName(source).constData(), partial.temporary);
            if (result == QLX_OK) {
                result = commitReplaceFile(&partial);
            } else {
                // On a failed conversion the temporary is discarded, so the destination is not
                // replaced.
                discardReplaceFile(&partial);
            }
        }
        // The errno is taken in both branches, including when opening the replacement failed.
        ioErrno = partial.ioErrno;
    }
    if (result == QLX_OK)
        return true;
    if (error)
        *error = monoFailure(result, source, destination, ioErrno);
    return false;
}
