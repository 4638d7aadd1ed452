#pragma once

#include "KOverview.h"
#include "QuelmOLibGlobal.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>

class KCtrlFile;

// The peak overviews of the audio files the program shows, made in the
// background and kept in the user's cache folder
// ($XDG_CACHE_HOME/quelmvantrelpro/overviews, ~/.cache when unset). One
// store serves the process; views ask it for a file's overview and repaint
// on overviewReady.
//
// Overviews are made on a pool of low-priority threads (half the cores,
// one at least) so the interface keeps a core of its own; the GUI thread
// only files the finished records. A file read again (request) is checked
// against its cache file, which is made again when the file has changed.
class QUELMOLIB_EXPORT KOverviewStore : public QObject
{
    Q_OBJECT

public:
    // The store of the process (made on first use, on the GUI thread,
    // owned by the application object).
    static KOverviewStore* instance();
    explicit KOverviewStore(QObject* parent = nullptr);
    ~KOverviewStore() override;

    QString cacheFolder() const { return m_cacheFolder; }
    void setCacheFolder(const QString& folder) { m_cacheFolder = folder; }

    // The overview of the file; null while it is being made. A file never
    // asked for before is requested.
    KOverview overview(const QString& path);
    // Reads the file's overview again in the background (from the cache
    // when the file is unchanged), unless it is being read already.
    void request(const QString& path);
    // Requests the overview of every track of the document whenever it is
    // loaded, and of each track imported into it.
    void follow(KCtrlFile* document);
    // Files asked for and not filed yet.
    int pendingCount() const { return m_pending.size(); }

Q_SIGNALS:
    // The file's overview is ready (overview(path) gives it).
    void overviewReady(const QString& path);
    // Every file asked for is filed.
    void idle();

private:
    void requestTracks(const QStringList& tracks);
    void file(const QString& path, const KOverview& overview);

    QString m_cacheFolder;
    QHash<QString, KOverview> m_ready;
    QSet<QString> m_pending;
    QSet<QString> m_failed; // not audio: not asked for again until requested
    QPointer<KCtrlFile> m_document;
    std::atomic<bool> m_cancel{false};
    QThreadPool m_pool;
};
