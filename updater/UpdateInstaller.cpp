/*
 * Checks an update manifest and its downloaded files against the install folder, then applies them
 * by copying files, deleting paths and unpacking archives. checkManifest and checkDownloads write
 * nothing: each returns an empty string to accept, or else a message for the user. installFiles,
 * deletePaths and unpackArchives do the writing and report through the logged and problem signals.
 * Every install-relative path goes through m_folder.resolve, and an empty result counts as a
 * refused path. Download names are joined under m_downloadDir by downloadPath.
 */
#include "UpdateInstaller.h"

#include "UpdateSignature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

UpdateInstaller::UpdateInstaller(const QString& installDir, const QString& downloadDir,
                                 QObject* parent)
    : QObject(parent), m_folder(installDir), m_downloadDir(downloadDir)
{
}

// The name is joined as given; checkManifest has already required every fileMap key to be a plain
// name, and archive downloads are fileMap keys too.
QString UpdateInstaller::downloadPath(const QString& name) const
{
    return QDir(m_downloadDir).filePath(name);
}

QString UpdateInstaller::refusedPath(const QString& path) const
{
    return tr("Chemin refusé, hors du dossier d'installation : « %1 ». La mise à jour est "
              "abandonnée.")
        .arg(path);
}

QString UpdateInstaller::noSize(const QString& name) const
{
    return tr("Aucune taille pour « %1 ». La mise à jour est abandonnée.").arg(name);
}

QString UpdateInstaller::mismatch(const QString& name) const
{
    return tr("Le fichier « %1 » ne correspond pas à son empreinte SHA-256. La mise à jour "
              "est abandonnée.")
        .arg(name);
}

// The first failing rule decides the message. Every file entry needs a plain name, a path that
// resolves when it has one, a hash and a size. Delete paths must resolve, and every archive needs
// a resolvable target, a hash and a size.
QString UpdateInstaller::checkManifest(const UpdateManifest& manifest) const
{
    for (auto it = manifest.fileMap.cbegin(); it != manifest.fileMap.cend(); ++it) {
        if (!InstallFolder::isPlainName(it.key()))
            return refusedPath(it.key());
        // An empty path means download only, so there is nothing to resolve. The path is prefixed
        // directly: "bin/" with "a.dll" gives "bin/a.dll", but "bin" gives "bina.dll".
        if (!it->path.isEmpty() && m_folder.resolve(it->path + it.key()).isEmpty())
            return refusedPath(it->path + it.key());
        if (it->sha256.isEmpty())
            return tr("Aucune empreinte SHA-256 pour « %1 ». La mise à jour est abandonnée.")
                .arg(it.key());
        if (it->size < 0)
            return noSize(it.key());
    }
    for (const QString& path : manifest.deleteList) {
        if (m_folder.resolve(path).isEmpty())
            return refusedPath(path);
    }
    // The unpacked file's own name must be plain, and its whole install path must also resolve
    // inside the folder.
    for (const UpdateArchive& archive : manifest.archiveList) {
        if (!InstallFolder::isPlainName(QFileInfo(archive.files.first()).fileName()) ||
            m_folder.resolve(archive.target()).isEmpty())
            return refusedPath(archive.target());
        if (archive.sha256.isEmpty())
            return tr("Aucune empreinte SHA-256 pour « %1 ». La mise à jour est abandonnée.")
                .arg(archive.downloadName());
        if (archive.size < 0)
            return noSize(archive.downloadName());
    }
    return {};
}

// Fails when the file cannot be opened, when no size was given, or when the size on disk differs
// from the manifest's. Only then are exactly archive.size bytes read and hashed, so a 1001-byte
// file listed as 1000 is refused before any read.
bool UpdateInstaller::readChecked(const QString& name, const UpdateArchive& archive,
                                  QByteArray& bytes) const
{
    // An archive is unpacked in memory, so it is read whole, but never more
    // than the manifest said it holds.
    QFile file(downloadPath(name));
    if (!file.open(QIODevice::ReadOnly) || archive.size < 0 || file.size() != archive.size)
        return false;
    bytes = file.read(archive.size);
    // A read error is caught here, so a short read cannot pass the hash comparison by accident.
    return file.error() == QFileDevice::NoError &&
           UpdateSignature::sha256Hex(bytes) == archive.sha256;
}

// Plain downloads are hashed from disk. Each archive is read whole with its size and hash checked,
// and a "qtcomp" one is also unpacked as a trial. A "tar.gz" archive is only hash-checked.
QString UpdateInstaller::checkDownloads(const QMap<QString, UpdateFileRecord>& downloaded,
                                        const QList<UpdateArchive>& archives) const
{
    for (auto it = downloaded.cbegin(); it != downloaded.cend(); ++it) {
        if (InstallFolder::sha256Of(downloadPath(it.key())) != it->sha256)
            return mismatch(it.key());
    }
    // The same buffer is reused for every archive; readChecked overwrites it each time.
    QByteArray bytes;
    for (const UpdateArchive& archive : archives) {
        if (!readChecked(archive.downloadName(), archive, bytes))
            return mismatch(archive.downloadName());
        QByteArray data;
        // The unpacked data is thrown away: this only proves, before anything is written, that the
        // archive unpacks.
        if (archive.type == UpdateArchive::ArchiveQtComp && !uncompressArchive(bytes, data))
            return tr("L'archive « %1 » est endommagée. La mise à jour est abandonnée.")
                .arg(archive.downloadName());
    }
    return {};
}

// Goes through the map in ascending name order. On the first failure it returns false and leaves
// in place the files it has already installed.
bool UpdateInstaller::installFiles(const QMap<QString, UpdateFileRecord>& downloaded)
{
    for (auto it = downloaded.cbegin(); it != downloaded.cend(); ++it) {
        const QString source = downloadPath(it.key());
        // Missing sources and records without a path are skipped. Archive records have an empty
        // path and are left for unpackArchives.
        if (!QFile::exists(source) || it->path.isEmpty())
            continue;
        const QString target = m_folder.resolve(it->path + it.key());
        // replaceFileFrom receives the expected hash, so the bytes are checked once more as they
        // are written.
        if (target.isEmpty() || !InstallFolder::replaceFileFrom(target, source, it->sha256)) {
            emit problem(QtCriticalMsg,
                         tr("Impossible d'installer le fichier « %1 » dans « %2 » !")
                             .arg(source, target.isEmpty() ? it->path + it.key() : target));
            return false;
        }
        emit logged(tr("Installation : %1").arg(it.key()));
        // Each source is removed once installed, so the download folder can end up empty and be
        // removed below.
        QFile::remove(source);
    }
    removeDownloadFolder();
    return true;
}

// Each path is logged even when it is then refused. A refused path is skipped silently here, since
// checkManifest already rejects manifests that contain one.
void UpdateInstaller::deletePaths(const QStringList& paths)
{
    for (const QString& path : paths) {
        emit logged(tr("Suppression : %1").arg(path));
        const QString target = m_folder.resolve(path);
        if (target.isEmpty())
            continue;
        const QFileInfo info(target);
        // isSymLink is tested first, so a link to a folder is removed as a link and is never
        // passed to rmdir.
        if (info.isFile() || info.isSymLink()) {
            if (!QFile::remove(target))
                emit problem(
                    QtCriticalMsg,
                    tr("Impossible de supprimer le fichier « %1 » !").arg(info.fileName()));
        } else if (info.isDir()) {
            // rmdir fails on a folder that is not empty; that folder stays and no message is
            // given.
            QDir().rmdir(target);
        }
    }
    removeDownloadFolder();
}

// Unlike installFiles, a failed archive emits a critical problem but does not stop the loop.
void UpdateInstaller::unpackArchives(const QList<UpdateArchive>& archives)
{
    // Read and execute for owner, user, group and others, with no write bit at all.
    constexpr QFileDevice::Permissions readAndRun = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadUser | QFileDevice::ExeUser |
                                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                    QFileDevice::ReadOther | QFileDevice::ExeOther;
    QStringList unpacked;
    for (const UpdateArchive& archive : archives) {
        const QString name = archive.downloadName();
        emit logged(tr("Décompression : %1").arg(name));
        // The name is recorded before the type test, so "tar.gz" downloads are removed as well.
        unpacked.append(name);
        if (archive.type != UpdateArchive::ArchiveQtComp) {
            emit logged(tr("Archive tar.gz non prise en charge : « %1 » est ignorée.").arg(name));
            continue;
        }
        const QString target = m_folder.resolve(archive.target());
        QByteArray packed;
        QByteArray data;
        // The checks short-circuit: a refused target skips the read, and a failed size or hash
        // check skips unpacking.
        if (target.isEmpty() || !readChecked(name, archive, packed) ||
            !uncompressArchive(packed, data) ||
            !InstallFolder::replaceFile(target, data, readAndRun))
            emit problem(QtCriticalMsg, tr("Impossible d'installer le fichier « %1 » dans « %2 » !")
                                            .arg(downloadPath(name),
                                                 target.isEmpty() ? archive.target() : target));
    }
    // Two archives may share one download, so the downloads go once all are unpacked.
    for (const QString& name : unpacked)
        QFile::remove(downloadPath(name));
}

// QDir::rmdir only removes an empty folder; the result is ignored.
void UpdateInstaller::removeDownloadFolder() const
{
    QDir().rmdir(m_downloadDir);
}
