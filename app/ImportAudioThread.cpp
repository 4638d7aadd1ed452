/*
 * Runs the import on the worker thread and reports through the progress record: a message per
 * file, the fraction done after each track, and a final state with success or failure emitted.
 * Each file goes to the document's addTrack, and an empty name from it ends the run at once.
 */
#include "ImportAudioThread.h"

#include "KCtrlFile.h"
#include "KObjProgress.h"

#include <QFileInfo>

namespace {
// Only the file's name, without its folder, goes into the progress messages.
QString quoted(const QString& path)
{
    return QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
}
} // namespace

ImportAudioThread::ImportAudioThread(KCtrlFile* document, const QStringList& files,
                                     QObject* parent)
    : KObjThread(nullptr, parent), m_document(document), m_files(files)
{
}

ImportAudioThread::~ImportAudioThread()
{
    // Asks the loop to stop, then waits for run to return before the members it reads are
    // destroyed.
    requestStop();
    wait();
}

void ImportAudioThread::run()
{
    KObjProgress* progress = this->progress();
    progress->setState(KObjProgress::Running);
    progress->setMsg(tr("Initialisation de l'import..."));
    const int count = static_cast<int>(m_files.size());
    int done = 0;
    for (const QString& path : m_files) {
        if (!keepRunning())
            break;
        progress->setMsg(tr("Importer une piste") + QLatin1Char(' ') + quoted(path) +
                         QStringLiteral("..."));
        const QString name = m_document ? m_document->addTrack(path) : QString();
        // A null document also gives an empty name, so the first file then fails.
        if (name.isEmpty()) {
            progress->setMsg(tr("Erreur : impossible d'importer la piste") + QLatin1Char(' ') +
                             quoted(path) + QLatin1Char('!'));
            // The document says which file and why; the dialog shows it.
            progress->setError(m_document ? m_document->lastError() : QString());
            progress->setState(KObjProgress::Failed);
            Q_EMIT failure();
            return;
        }
        m_created << name;
        ++done;
        // With 4 files, the third track brings the bar to 0.75; count cannot be zero here, since
        // the loop body needs a file.
        progress->setProg(static_cast<double>(done) / count);
    }
    // An empty file list also ends here as a success; a stop request leaves done short of count.
    if (done == count) {
        progress->setMsg(tr("Piste audio importée !"));
        progress->setState(KObjProgress::Finished);
        Q_EMIT success();
    } else {
        progress->setMsg(tr("Import interrompu"));
        progress->setState(KObjProgress::Failed);
        Q_EMIT failure();
    }
}
