/*
 * Keeps the overviews of files for the GUI thread. overview() answers from m_ready, or calls
 * request(). request() runs loadPeaks on the low-priority pool with the shared cancel flag, then
 * posts the result back through a queued call to file(). file() moves the path out of m_pending
 * into m_ready or m_failed and emits the signals. follow() watches one document and requests its
 * tracks' paths. The destructor raises the cancel flag and waits for the pool, so no worker
 * outlives the members it uses.
 */
#include "KOverviewStore.h"

#include "KCtrlFile.h"
#include "KPeaks.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

KOverviewStore* KOverviewStore::instance()
{
    // If the store is deleted, the QPointer becomes null and a later call makes a new store.
    static QPointer<KOverviewStore> store;
    if (!store)
        store = new KOverviewStore(QCoreApplication::instance());
    return store;
}

KOverviewStore::KOverviewStore(QObject* parent) : QObject(parent)
{
    m_cacheFolder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                    QStringLiteral("/quelmvantrelpro/overviews");
    // For example, 8 ideal threads give 4 workers, and 1 gives max(1, 0) = 1.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() / 2));
    m_pool.setThreadPriority(QThread::LowPriority);
}

KOverviewStore::~KOverviewStore()
{
    m_cancel = true;
    m_pool.clear();
    m_pool.waitForDone();
}

KOverview KOverviewStore::overview(const QString& path)
{
    const auto found = m_ready.constFind(path);
    if (found != m_ready.constEnd())
        return *found;
    // A failed path is not retried here. Only request() clears m_failed, so only a direct request
    // tries the path again.
    if (!path.isEmpty() && !m_pending.contains(path) && !m_failed.contains(path))
        request(path);
    return KOverview();
}

void KOverviewStore::request(const QString& path)
{
    if (path.isEmpty() || m_pending.contains(path))
        return;
    m_pending.insert(path);
    m_failed.remove(path);
    // The worker gets byte copies of the folder and the path. Of the members, it reads only
    // m_cancel.
    const QByteArray folder = QFile::encodeName(m_cacheFolder);
    const QByteArray source = QFile::encodeName(path);
    m_pool.start([this, path, folder, source] {
        KPeaks* peaks = nullptr;
        const int result =
            loadPeaks(folder.constData(), source.constData(), &peaks, &m_cancel, nullptr);
        // A cancelled load is not filed, so its path stays in m_pending.
        if (result == QLX_PEAKS_CANCELLED)
            return;
        // Any other failing code becomes a null overview, which file() records as failed.
        const KOverview made(result == QLX_PEAKS_OK ? peaks : nullptr);
        // Because the store is the context object, file() runs on the store's thread and not on
        // the worker.
        QMetaObject::invokeMethod(
            this, [this, path, made] { file(path, made); }, Qt::QueuedConnection);
    });
}

void KOverviewStore::file(const QString& path, const KOverview& overview)
{
    m_pending.remove(path);
    if (overview.isNull()) {
        m_ready.remove(path);
        m_failed.insert(path);
    } else {
        m_ready.insert(path, overview);
        Q_EMIT overviewReady(path);
    }
    // idle is emitted after any filing, failed or not, that leaves nothing pending.
    if (m_pending.isEmpty())
        Q_EMIT idle();
}

void KOverviewStore::follow(KCtrlFile* document)
{
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (!document)
        return;
    connect(document, &KCtrlFile::reloaded, this,
            [this] { requestTracks(m_document->getTrackNames()); });
    connect(document, &KCtrlFile::addedTrack, this,
            [this](const QString& track) { requestTracks({track}); });
    connect(document, &KCtrlFile::modifiedElement, this, [this](const QString& name) {
        // A track pointed at another file.
        if (!m_document->isTrack(name))
            return;
        const QString path = m_document->getTrackPath(name);
        // Only a path never filed is requested. A path being made is skipped by request() itself.
        if (!m_ready.contains(path) && !m_failed.contains(path))
            requestTracks({name});
    });
    requestTracks(document->getTrackNames());
}

void KOverviewStore::requestTracks(const QStringList& tracks)
{
    for (const QString& track : tracks)
        request(m_document->getTrackPath(track));
}
