#pragma once

#include <QByteArray>
#include <QString>

namespace TestFiles {
// Folder holding the built programs, libraries and "QuelmDream.eus".
QString binDir();
// Whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Writes bytes to a file; true on success.
bool writeAll(const QString& path, const QByteArray& bytes);
} // namespace TestFiles
