/*
 * Confines the update's writes to one install folder and replaces files there all at once. resolve
 * turns a relative path from the manifest into an absolute path under the folder's canonical root
 * and refuses anything that could lead out of it. The static replace functions write the new
 * content into a hidden temporary file beside the target, set its permissions, sync it on Unix and
 * rename it over the target, so a failure leaves the old file in place. replaceFileFrom streams a
 * downloaded file and accepts it only when its SHA-256 matches.
 */
#include "InstallFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace
{
// Files are copied in pieces of 64 KiB.
constexpr qsizetype copyPiece = 1 << 16;

// std::filesystem receives wide text on Windows and Qt's local file-name encoding elsewhere, so it
// names the same files that Qt does.
std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
} // namespace

// The canonical path follows symbolic links and is empty for a missing folder, and resolve then
// refuses every path.
InstallFolder::InstallFolder(const QString& root) : m_root(QFileInfo(root).canonicalFilePath()) {}

bool InstallFolder::isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString InstallFolder::resolve(const QString& relative) const
{
    // Back slashes and drive letters would be separators and roots elsewhere.
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    // Refuses forms such as "/etc/x", "a\\b" and "C:x", and anything else that Qt counts as
    // absolute.
    if (m_root.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        relative.contains(QLatin1Char('\\')) || driveLetter.match(relative).hasMatch() ||
        QDir::isAbsolutePath(relative))
        return {};
    QStringList parts;
    // "./lib//a.so" gives ["lib", "a.so"]. "a/../b" is refused even though it would stay inside.
    // "." or an empty path leaves no parts and names the folder itself, so it is refused.
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts.append(part);
    }
    if (parts.isEmpty())
        return {};

    const QString inside = m_root + QLatin1Char('/');
    QString path = m_root;
    // Walks one component at a time, and a link passes only when its canonical target is the root
    // or lies under it. A broken link has an empty canonical path and is refused. The first
    // missing component ends the walk, since nothing below it exists yet.
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            // The prefix ends with "/", so a root of /opt/app does not accept /opt/app2.
            if (target.isEmpty() || (target != m_root && !target.startsWith(inside)))
                return {};
        } else if (!info.exists()) {
            break;
        }
    }
    // The result keeps the link names rather than their targets.
    return m_root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

bool InstallFolder::replaceFile(const QString& path, const QByteArray& bytes,
                                std::optional<QFileDevice::Permissions> permissions)
{
    return replaceWith(path, permissions,
                       [&](QFileDevice& out) { return out.write(bytes) == bytes.size(); });
}

bool InstallFolder::replaceFileFrom(const QString& path, const QString& source,
                                    const QByteArray& sha256,
                                    std::optional<QFileDevice::Permissions> permissions)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A read error or a short write fails the copy. A hash mismatch also returns false before the
    // rename, so the temporary file is discarded.
    return replaceWith(path, permissions, [&](QFileDevice& out) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QByteArray piece(copyPiece, Qt::Uninitialized);
        for (;;) {
            const qint64 count = in.read(piece.data(), piece.size());
            if (count < 0)
                return false;
            if (count == 0)
                break;
            hash.addData(QByteArrayView(piece.constData(), count));
            if (out.write(piece.constData(), count) != count)
                return false;
        }
        // toHex gives lower-case digits, so sha256 must be lower case to match.
        return hash.result().toHex() == sha256;
    });
}

QByteArray InstallFolder::sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the device to its end and returns false on a read error.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

namespace
{
// Whether the file holds a program: an executable or library (ELF) or a
// script ("#!").
bool holdsProgram(QFileDevice& file)
{
    // Writing left the position at the end, so the first four bytes are read from the start.
    if (!file.seek(0))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("\x7f"
                                     "ELF") ||
           head.startsWith("#!");
}

// The permissions with the right to run given to whoever may read.
QFileDevice::Permissions runnable(QFileDevice::Permissions permissions)
{
    // For example, rw-r--r-- becomes rwxr-xr-x.
    if (permissions & QFileDevice::ReadOwner)
        permissions |= QFileDevice::ExeOwner;
    if (permissions & QFileDevice::ReadGroup)
        permissions |= QFileDevice::ExeGroup;
    if (permissions & QFileDevice::ReadOther)
        permissions |= QFileDevice::ExeOther;
    return permissions;
}
} // namespace

bool InstallFolder::replaceWith(const QString& path,
                                std::optional<QFileDevice::Permissions> permissions,
                                const std::function<bool(QFileDevice&)>& write)
{
    const QFileInfo target(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    const bool chosen = permissions.has_value();
    if (!chosen) {
        // The "user" flags describe the caller's access, not the file's mode
        // (root may write anything), so only the owner, group and other ones
        // are carried over.
        constexpr QFileDevice::Permissions callerFlags =
            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        permissions = target.exists() ? target.permissions() & ~callerFlags
                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther;
    }

    // The temporary file sits in the target's folder, so the rename stays on one file system. Its
    // name starts with a dot, and the "XXXXXX" is replaced by a unique suffix.
    QTemporaryFile fresh(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".XXXXXX"));
    if (!fresh.open())
        return false;
    // The flush comes before holdsProgram reads the file back and before the fsync.
    bool written = write(fresh) && fresh.flush();
    // A program arriving for the first time, or over a copy that lost its
    // right to run, must still run after the update.
    if (written && !chosen && holdsProgram(fresh))
        permissions = runnable(*permissions);
#ifdef Q_OS_UNIX
    // The data reaches the disk before the rename makes it visible under the target's name.
    written = written && ::fsync(fresh.handle()) == 0;
#endif
    written = written && fresh.setPermissions(*permissions);
    if (!written)
        return false;
    // Until this point, any failed return destroys fresh, which deletes the file. Auto-removal is
    // turned off here so that close keeps the file for the rename.
    fresh.setAutoRemove(false);
    fresh.close();

    std::error_code error;
    // The rename replaces an existing target. With the error-code form a failure raises no
    // exception, and the temporary file is then deleted by hand.
    std::filesystem::rename(nativePath(fresh.fileName()), nativePath(target.absoluteFilePath()),
                            error);
    if (error) {
        QFile::remove(fresh.fileName());
        return false;
    }
    return true;
}
