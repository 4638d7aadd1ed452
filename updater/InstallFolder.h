#pragma once

#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

// The folder of the installed program, as the update sees it: every path that
// a manifest names is resolved here, and nothing resolves outside of it.
class InstallFolder
{
public:
    explicit InstallFolder(const QString& root);

    // Absolute path of an install-relative path, or an empty string when the
    // path is absolute, has a ".." component, names the folder itself, or
    // passes through a symbolic link that leads outside the folder (or
    // nowhere). A path whose end does not exist yet is judged by the part
    // that exists.
    QString resolve(const QString& relative) const;

    // True for a single path component: not empty, not "." or "..", no
    // separator.
    static bool isPlainName(const QString& name);

    // Writes bytes beside path and renames the new file over it, so that path
    // holds either the old content or the new one, never a part. Missing
    // folders are created. permissions: those of the new file; when absent,
    // a replaced file keeps its own and a new one gets rw-r--r--, and a
    // program (an ELF executable or library, a "#!" script) may also be
    // run by whoever may read it.
    static bool replaceFile(const QString& path, const QByteArray& bytes,
                            std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // The same with the bytes of the file source, copied piece by piece and
    // hashed on the way: path is replaced only when their SHA-256 (lower-case
    // hexadecimal) is sha256.
    static bool replaceFileFrom(const QString& path, const QString& source,
                                const QByteArray& sha256,
                                std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // Lower-case hexadecimal SHA-256 of the file at path, read piece by
    // piece; empty when it cannot be read.
    static QByteArray sha256Of(const QString& path);

private:
    // Writes what write() puts into the new file beside path, then renames
    // it over path.
    static bool replaceWith(const QString& path,
                            std::optional<QFileDevice::Permissions> permissions,
                            const std::function<bool(QFileDevice&)>& write);

    QString m_root; // canonical; empty when the folder does not exist
};
