#include "InstallFolder.h"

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
std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
} // namespace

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
    if (m_root.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        relative.contains(QLatin1Char('\\')) || driveLetter.match(relative).hasMatch() ||
        QDir::isAbsolutePath(relative))
        return {};
    QStringList parts;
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
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (target.isEmpty() || (target != m_root && !target.startsWith(inside)))
                return {};
        } else if (!info.exists()) {
            break;
        }
    }
    return m_root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

bool InstallFolder::replaceFile(const QString& path, const QByteArray& bytes,
                                std::optional<QFileDevice::Permissions> permissions)
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    if (!permissions) {
        // The "user" flags describe the caller's access, not the file's mode
        // (root may write anything), so only the owner, group and other ones
        // are carried over.
        constexpr QFileDevice::Permissions callerFlags =
            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        permissions = target.exists() ? target.permissions() & ~callerFlags
                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther;
    }

    QTemporaryFile fresh(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".XXXXXX"));
    if (!fresh.open())
        return false;
    bool written = fresh.write(bytes) == bytes.size() && fresh.flush();
#ifdef Q_OS_UNIX
    written = written && ::fsync(fresh.handle()) == 0;
#endif
    written = written && fresh.setPermissions(*permissions);
    if (!written)
        return false;
    fresh.setAutoRemove(false);
    fresh.close();

    std::error_code error;
    std::filesystem::rename(nativePath(fresh.fileName()), nativePath(target.absoluteFilePath()),
                            error);
    if (error) {
        QFile::remove(fresh.fileName());
        return false;
    }
    return true;
}
