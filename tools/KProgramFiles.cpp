/*
 * Builds paths to the program's shipped files, searching the program folder first and then the
 * shared folder beside it, with the user's configuration folder as a fallback for the language
 * file.
 */
#include "KProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString programFolder(const QString& programDir)
{
    return programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
}
} // namespace

QString KProgramFiles::sharedFolderName()
{
    return QStringLiteral("../share/quelmvantrelpro");
}

QStringList KProgramFiles::folders(const QString& programDir)
{
    const QDir program(programFolder(programDir));
    // cleanPath folds the "..", so for a program in /usr/bin the second entry reads
    // /usr/share/quelmvantrelpro.
    return {program.absolutePath(), QDir::cleanPath(program.absoluteFilePath(sharedFolderName()))};
}

QString KProgramFiles::find(const QString& name, const QString& programDir)
{
    const QStringList searched = folders(programDir);
    for (const QString& folder : searched) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return QDir::toNativeSeparators(path);
    }
    // folders() always returns two entries, so first() is the program folder even when nothing was
    // found.
    return QDir::toNativeSeparators(QDir(searched.first()).filePath(name));
}

QString KProgramFiles::languageFile(const QString& programDir)
{
    const QString folder = programFolder(programDir);
    const QString beside = QDir(folder).filePath(QStringLiteral("lang.ini"));
    // An existing file beside the program is used even when that folder is read-only.
    if (QFileInfo::exists(beside) || QFileInfo(folder).isWritable())
        return QDir::toNativeSeparators(beside);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir::toNativeSeparators(QDir(config).filePath(QStringLiteral("lang.ini")));
}
