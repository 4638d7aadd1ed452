/*
 * Refuses an output path by throwing a failure ToolError, checking in turn for a folder, the input
 * file itself, an existing file without force, and a missing or unwritable parent folder.
 */
#include "OutputFile.h"

#include "ToolError.h"

#include <QFileInfo>

void checkOutputPath(const QString& output, const QString& input, bool force)
{
    const QFileInfo target(output);
    if (target.isDir())
        throw failure(QStringLiteral("\"%1\" is a folder").arg(output));
    // Canonical paths resolve links and relative parts, so another spelling of the input still
    // matches; both files must exist, since a missing file has no canonical path to compare.
    if (target.exists() && QFileInfo(input).exists() &&
        target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
        throw failure(QStringLiteral("\"%1\" is the input file").arg(output));
    if (target.exists() && !force)
        throw failure(
            QStringLiteral("\"%1\" exists already (use --force to overwrite it)").arg(output));
    // absolutePath gives the parent folder even for a bare name such as out.wav, which resolves
    // against the current directory.
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        throw failure(QStringLiteral("the folder \"%1\" does not exist").arg(folder.filePath()));
    if (!folder.isWritable())
        throw failure(QStringLiteral("cannot write in the folder \"%1\"").arg(folder.filePath()));
}
