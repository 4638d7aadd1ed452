#pragma once

#include "InstallFolder.h"
#include "UpdateManifest.h"

#include <QObject>

// The install side of an update: checks a manifest and its downloads, then
// copies the files into the install folder, deletes the paths it names and
// unpacks its archives.
//
// Nothing is written before everything was checked: checkManifest() before the
// first download (names, paths, hashes and sizes present), checkDownloads()
// once all files are there (every hash matches, every archive unpacks). The
// install steps check each file's bytes again as they write them. Files are
// hashed and copied piece by piece; only archives, bounded by their stated
// size, are held whole to be unpacked.
class UpdateInstaller : public QObject
{
    Q_OBJECT

public:
    UpdateInstaller(const QString& installDir, const QString& downloadDir,
                    QObject* parent = nullptr);

    // Empty when the manifest may be applied; otherwise the reason to refuse it.
    QString checkManifest(const UpdateManifest& manifest) const;
    // Empty when every downloaded file matches its hash and every "qtcomp"
    // archive unpacks; otherwise the reason to refuse the update.
    QString checkDownloads(const QMap<QString, UpdateFileRecord>& downloaded,
                           const QList<UpdateArchive>& archives) const;

    // Installs each downloaded file that has an install sub-path, in name
    // order, then removes the download folder if it is empty. Stops at the
    // first file that cannot be written and returns false.
    bool installFiles(const QMap<QString, UpdateFileRecord>& downloaded);
    // Deletes install-relative files, and folders when they are empty.
    void deletePaths(const QStringList& paths);
    // Unpacks the "qtcomp" archives (read and execute for all, no write) and
    // discards the "tar.gz" ones.
    void unpackArchives(const QList<UpdateArchive>& archives);

    QString downloadPath(const QString& name) const;
    // Why a download that does not match its entry is refused.
    QString mismatch(const QString& name) const;

signals:
    void logged(const QString& line);
    // A message for the user; critical ones end the step that raised them.
    void problem(QtMsgType severity, const QString& text);

private:
    QString refusedPath(const QString& path) const;
    QString noSize(const QString& name) const;
    bool readChecked(const QString& name, const UpdateArchive& archive, QByteArray& bytes) const;
    void removeDownloadFolder() const;

    InstallFolder m_folder;
    QString m_downloadDir;
};
