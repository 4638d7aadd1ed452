/*
 * Small file helpers for tests: the build folder comes from the QUELM_BIN_DIR environment
 * variable, and reads and writes each go through QFile in a single call.
 */
#include "TestFiles.h"

#include <QFile>

namespace TestFiles {

QString binDir()
{
    return qEnvironmentVariable("QUELM_BIN_DIR");
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A write that stores fewer bytes than given also counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace TestFiles
