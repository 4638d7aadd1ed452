// The main window's projects (new, open, save, close, quit, the project
// file) and audio import (the import flow, stereo files, missing files).
#include "DiduzuziDizivaZO.h"

#include "DlgOpenVantrel.h"
#include "DlgProgBar.h"
#include "ImportAudioThread.h"
#include "KAuxQT.h"
#include "KCheckAudioDlg.h"
#include "KCheckBoxDlg.h"
#include "KCheckBoxMultiDlg.h"
#include "KCtrlFile.h"
#include "KDragTrackList.h"
#include "KProjectFile.h"
#include "KProjectReader.h"
#include "KXml.h"
#include "ProjectPropUI.h"
#include "QuelmOLib.h"
#include "VantrelParams.h"
#include "WorkSpaceUI.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
// This marker replaces a link's path when its audio is abandoned. checkAudioFiles skips links
// holding it, so the file is not asked about again.
const QString ignoredAudio = QStringLiteral("::ignore_audio::");
// The same filter is used for opening and saving. It accepts both extensions, while saving a name
// without a suffix adds qlprj.
const QString projectFilter = QStringLiteral(" (*.qlprj *.qpr)");

// The three-button question asked before a project is left: Yes saves,
// No goes on, Cancel stops.
QMessageBox::StandardButton askToSave(QWidget* parent, const QString& title)
{
    // Yes is the default, so Enter saves.
    return QMessageBox::warning(parent, title,
                                DiduzuziDizivaZO::tr("Voulez-vous enregistrer votre projet Quelm ?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                QMessageBox::Yes);
}
} // namespace

// --- Start-up ---------------------------------------------------------------

void DiduzuziDizivaZO::openProjectAtStartup(const QString& path)
{
    // On success the file joins the recent list. On failure the message is built from the load
    // error, the half-made document is closed without a question, and the box is shown.
    if (loadProject(path)) {
        const QFileInfo file(path);
        m_params->addRecentProject(file.completeBaseName(), file.absoluteFilePath());
        return;
    }
    const QString text = cannotOpenText(path);
    closeProject(false);
    // Start-up goes on: the box does not wait for an answer.
    auto* box =
        new QMessageBox(QMessageBox::Critical, tr("Ouvrir un projet"), text, QMessageBox::Ok, this);
    // The box deletes itself when closed, so nothing holds it after start-up.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

QString DiduzuziDizivaZO::cannotOpenText(const QString& path) const
{
    // Three lines: the header, the path in native separators, then the reason recorded by
    // loadProject, which may be empty.
    return tr("Erreur : impossible d'ouvrir le projet !") + QLatin1Char('\n') +
           QDir::toNativeSeparators(path) + QLatin1Char('\n') + m_lastLoadError;
}

void DiduzuziDizivaZO::showStartupDialog()
{
    DlgOpenVantrel::open(this);
}

// --- Project lifecycle ------------------------------------------------------

void DiduzuziDizivaZO::newProject(bool ask)
{
    // The order is: settle the mix being edited, offer to save unsaved changes, close without
    // asking, then make a fresh document. Its empty path makes the next save ask for a file name.
    m_workspace->show();
    if (ask && !settleMixEdits())
        return;
    // The question comes only with a document holding unsaved changes. A Yes whose save fails or
    // is cancelled stops the new project.
    if (m_document && ask && !m_saved) {
        const QMessageBox::StandardButton answer = askToSave(this, tr("Nouveau projet"));
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes && !saveProject(true))
            return;
    }
    closeProject(false);
    enableProjectUI();
    createDocument();
    m_projectPath.clear();
    setSavedProject(true);
    DlgOpenVantrel::closeInstance();
}

bool DiduzuziDizivaZO::openProject(bool ask)
{
    m_workspace->show();
    if (ask && !settleMixEdits())
        return false;
    if (m_document && ask && !m_saved) {
        const QMessageBox::StandardButton answer = askToSave(this, tr("Ouvrir un projet"));
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes && !saveProject(true))
            return false;
    }
    closeProject(false);
    // Follows the same question sequence as newProject, then asks for a file through
    // openProjectFile.
    return openProjectFile(-1);
}

bool DiduzuziDizivaZO::openProjectFile(int index)
{
    QString path = m_params->recentProjectPath(index);
    // When the recent list gives no path for the index, the file dialog asks. Cancelling it hides
    // the workspace and returns to the start-up dialog.
    if (path.isEmpty())
        path = QFileDialog::getOpenFileName(this, tr("Ouvrir un projet"), m_params->lastProjectDir(),
                                            projectFilter);
    if (path.isEmpty()) {
        m_workspace->hide();
        showStartupDialog();
        return false;
    }
    const QFileInfo file(path);
    // The path is set before loading. On failure closeProject(false) clears it again, and on
    // success loadProject sets it once more.
    m_projectPath = path;
    dropDocument();
    m_params->setLastProjectDir(file.absolutePath());
    if (!loadProject(m_projectPath)) {
        QMessageBox::critical(this, tr("Ouvrir un projet"), cannotOpenText(path));
        closeProject(false);
        m_workspace->hide();
        return false;
    }
    m_params->addRecentProject(file.completeBaseName(), file.absoluteFilePath());
    return true;
}

bool DiduzuziDizivaZO::loadProject(const QString& path)
{
    // Steps in order: read the text, check the header, resolve missing audio (which may rewrite
    // links), then try each description until one loads.
    m_lastLoadError.clear();
    createDocument();
    const QString text = QuelmOLib::readStreamFromFile(path);
    // Only a null string counts as unreadable. An empty but readable file goes on to the header
    // check and fails there as not a project.
    if (text.isNull()) {
        m_lastLoadError = tr("Le fichier est introuvable ou illisible.");
        return false;
    }
    KProjectReader reader(text);
    KXml& project = reader.wrapper();
    // The header first: a file that is no project asks nothing about audio.
    if (!reader.isProject()) {
        m_lastLoadError = reader.isDamaged()
                              ? tr("Ce projet est endommagé (tronqué ou modifié) : il ne peut "
                                   "pas être lu.")
                              : tr("Ce fichier n'est pas un projet Quelm.");
        return false;
    }
    // A snapshot of the XML before the audio check. Comparing it afterwards tells whether any link
    // was relocated or abandoned.
    const QString unchanged = project.exportToStream();
    QSet<QString> withoutAudio;
    if (!checkAudioFiles(reader, withoutAudio)) {
        m_lastLoadError = tr("Les fichiers audio du projet n'ont pas pu être mis à jour.");
        return false;
    }
    const bool relocated = project.exportToStream() != unchanged;

    bool loaded = false;
    // The first description the document accepts wins, and later ones are not tried. The set of
    // kept tracks is passed to each attempt.
    for (KXml* description : reader.descriptions()) {
        if (m_document->loadFromXmlObj(description, withoutAudio)) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        m_lastLoadError = tr("Sa description est refusée : %1").arg(m_document->lastError());
        // The partly loaded document is dropped, so a refused project leaves no document behind.
        closeProject(false);
        return false;
    }
    m_workspace->show();
    refreshAfterLoad();
    DlgOpenVantrel::closeInstance();
    // The path is set here as well, so a project loaded at start-up also knows its file.
    m_projectPath = path;
    // Relocated or abandoned audio files are changes the file does not hold yet.
    setSavedProject(!relocated);
    return true;
}

bool DiduzuziDizivaZO::saveProject(bool useCurrentPath)
{
    if (!m_document)
        return false;
    // The mix being edited goes into the file, or is dropped, as the user says.
    if (!settleMixEdits())
        return false;
    const QString previousPath = m_projectPath;
    // The name is asked for on a save-as (useCurrentPath false) or when the project has no file
    // yet. Cancelling the dialog changes nothing.
    if (!useCurrentPath || m_projectPath.isEmpty()) {
        const QString answer = QFileDialog::getSaveFileName(
            this, tr("Sauvegarder un projet"), m_params->lastProjectDir(), projectFilter);
        if (answer.isEmpty())
            return false;
        // Only an answer without a suffix gets the qlprj extension. An answer like "live.txt" is
        // kept as typed.
        m_projectPath = QFileInfo(answer).suffix().isEmpty()
                            ? KAuxQT::addExtIfNec(answer, QStringLiteral("qlprj"))
                            : answer;
        m_params->setLastProjectDir(QFileInfo(answer).absolutePath());
    }
    if (!writeProject(m_projectPath)) {
        const QString attempted = m_projectPath;
        // The project stays tied to the file it came from, which is intact.
        m_projectPath = previousPath;
        updateTitle(false);
        QString text = tr("Erreur : impossible de sauvegarder le projet !") + QLatin1Char('\n') +
                       QDir::toNativeSeparators(attempted);
        if (!m_lastSaveError.isEmpty())
            text += QLatin1Char('\n') + m_lastSaveError;
        QMessageBox::critical(this, tr("Sauvegarder un projet"), text);
        return false;
    }
    const QFileInfo file(m_projectPath);
    // The recent entry is named by the document's title, or else the file name without extensions,
    // e.g. "/x/concert.qlprj" gives "concert".
    QString title = m_document->getTitle();
    if (title.isEmpty())
        title = file.completeBaseName();
    m_params->addRecentProject(title, file.absoluteFilePath());
    setSavedProject(true);
    return true;
}

// Writes the file and returns whether it succeeded. On failure, m_lastSaveError holds the reason
// given by KProjectFile::write, if any.
bool DiduzuziDizivaZO::writeProject(const QString& path)
{
    bool written = false;
    // The properties page holds what the author typed: into the document first.
    const bool propertiesStored = m_projectProp && m_document
                                      ? m_projectProp->saveMediaSong(m_document)
                                      : m_document != nullptr;
    // A failure leaves the old file whole.
    m_lastSaveError.clear();
    if (propertiesStored)
        written = KProjectFile::write(m_document, path, &m_lastSaveError);
    if (written)
        m_document->markSaved();
    // m_saved follows the write's result, so a failed write marks even a previously saved project
    // as unsaved.
    m_saved = written;
    updateTitle(written);
    return written;
}

// With ask false there are no questions, and the workspace and start-up dialog are left alone.
// Internal callers use this form to drop a failed or replaced project.
bool DiduzuziDizivaZO::closeProject(bool ask)
{
    if (ask && !settleMixEdits())
        return false;
    if (m_document && ask && !m_saved) {
        const QMessageBox::StandardButton answer = askToSave(this, tr("Fermer un projet"));
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes && !saveProject(true))
            return false;
    }
    dropDocument();
    m_projectPath.clear();
    resetToNoProject();
    if (ask) {
        m_workspace->hide();
        showStartupDialog();
    }
    return true;
}

void DiduzuziDizivaZO::closeEvent(QCloseEvent* event)
{
    // The same order as the other exits: settle the edited mix, then ask about unsaved changes.
    // Any refusal ignores the event and the window stays open.
    if (!settleMixEdits()) {
        event->ignore();
        return;
    }
    if (m_document && !m_saved) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Quitter"), tr("Voulez-vous sauvegarder votre projet avant de quitter ?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // Cancel, or a Yes whose save fails or is cancelled, keeps the application running.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !saveProject(true))) {
            event->ignore();
            return;
        }
    }
    DlgOpenVantrel::closeInstance();
    event->accept();
    // The flag is set only after the event has been accepted.
    m_closingRequested = true;
}

// --- Audio import -----------------------------------------------------------

void DiduzuziDizivaZO::importFiles(const QStringList& files)
{
    // Nothing happens without files or a document. The first file's folder becomes the next import
    // folder.
    if (files.isEmpty() || !m_document)
        return;
    m_params->setLastImportDir(QFileInfo(files.first()).absolutePath());
    // The files and their conversions to mono: one step.
    KCtrlFile::EditStep step(m_document, files.size() == 1
                                             ? tr("Importer « %1 »").arg(QFileInfo(files.first()).fileName())
                                             : tr("Importer %1 fichiers").arg(files.size()));

    ImportAudioThread thread(m_document, files);
    DlgProgBar::open(true, &thread, tr("Importer des pistes"), tr("Import des pistes terminé."),
                     tr("Échec de l'import des pistes !"), this, QString());
    // The wait ends the worker before its created tracks are read.
    thread.wait();
    // The worker's signals reach the library queued; a cancel may leave
    // some of them behind it.
    m_trackList->synchronize();
    const QStringList created = thread.createdTracks();
    // Tracks dropped on the library come without the import command's mark.
    if (!created.isEmpty())
        setUnsavedProject();

    // The mode read from the parameters decides first. The same question dialog is reused for each
    // stereo track, with only its label changing.
    int mode = m_params->importStereo();
    KCheckBoxDlg question(tr("Conversion de fichiers stéréo"), QString(),
                          tr("Se souvenir de ma réponse"), tr("Convertir"), tr("Ignorer"), false,
                          this, tr("Ignorer tout"));
    // Only tracks with at least two channels are considered. "Always" converts without asking,
    // "never" skips, and any other mode asks.
    for (const QString& track : created) {
        if (m_document->getTrackChannels(track) < 2)
            continue;
        if (mode == VantrelParams::ImportAlwaysConvert) {
            convertTrackToMono(track);
            continue;
        }
        if (mode == VantrelParams::ImportNeverConvert)
            continue;
        question.setLabel(tr("La piste ") + track + tr(" est en stéréo.\n") + tr("(fichier : ") +
                          m_document->getTrackPath(track) + tr(")\n") +
                          tr("Nous recommandons d'utiliser des fichiers mono dans un projet Quelm "
                             "Vantrel.\n") +
                          tr("Souhaitez-vous convertir votre fichier stéréo en fichier mono ?"));
        const int answer = question.exec();
        // A checked "remember" box turns Accepted into "always" and any other answer into "never".
        // The mode is stored for this loop and for later imports.
        if (question.isChecked()) {
            mode = answer == QDialog::Accepted ? VantrelParams::ImportAlwaysConvert
                                               : VantrelParams::ImportNeverConvert;
            m_params->setImportStereo(mode);
        }
        // "Ignore all" stops the loop, so the remaining stereo tracks stay stereo without a
        // question.
        if (answer == QDialog::Accepted)
            convertTrackToMono(track);
        else if (answer == KCheckBoxDlg::IgnoreAll)
            break;
    }
}

void DiduzuziDizivaZO::convertTrackToMono(const QString& track)
{
    if (!m_document || !m_document->isTrack(track))
        return;
    const QString title = QObject::tr("Conversion d'une piste stéréo en mono");
    const QString source = m_document->getTrackPath(track);
    QString suffix = m_params->importStereoSuffix();
    int choice = m_params->importStereoConvert();
    // Any stored choice outside the three known ones makes the dialog ask. The typed suffix is
    // used only for the suffix choice.
    if (choice != VantrelParams::ConvertOverwrite && choice != VantrelParams::ConvertSuffix &&
        choice != VantrelParams::ConvertOtherName) {
        KCheckBoxMultiDlg dialog(source, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        choice = dialog.getChoose();
        if (choice == VantrelParams::ConvertSuffix)
            suffix = dialog.getLineEditText();
        if (dialog.isChecked()) {
            m_params->setImportStereoConvert(choice);
            if (choice == VantrelParams::ConvertSuffix)
                m_params->setImportStereoSuffix(suffix);
        }
    }

    // For example, "/a/drums.take1.wav" with suffix "_mono" becomes "/a/drums.take1_mono.wav",
    // because completeBaseName keeps every part but the last extension.
    const QFileInfo file(source);
    QString destination;
    switch (choice) {
    case VantrelParams::ConvertOverwrite:
        destination = source;
        break;
    case VantrelParams::ConvertSuffix:
        // An empty suffix would name the stereo file itself: a new file was asked for.
        if (suffix.isEmpty())
            suffix = QStringLiteral("_mono");
        destination = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + suffix +
                      QLatin1Char('.') + file.suffix();
        break;
    // Here the "other name" choice, or any other value, asks for a destination. A name without a
    // suffix gets wav.
    default:
        destination = QFileDialog::getSaveFileName(
            this, title, file.absolutePath(),
            QObject::tr("Fichier Wave") + QStringLiteral(" (*.wav *.wave)\n") +
                QObject::tr("Fichier Aiff") + QStringLiteral(" (*.aif *.aiff)\n") +
                QObject::tr("Fichier AU") + QStringLiteral(" (*.au)"));
        if (destination.isEmpty())
            return;
        if (QFileInfo(destination).suffix().isEmpty())
            destination = KAuxQT::addExtIfNec(destination, QStringLiteral("wav"));
        break;
    }

    QString reason;
    // On a failed conversion the track keeps its old path and the project is not marked changed.
    if (!QuelmOLib::convertStereoToMono(source, destination, &reason)) {
        QMessageBox::critical(this, title, tr("La conversion en mono a échoué : %1").arg(reason));
        return;
    }
    // The track's path changes only after the converted file is written. If the track refuses it,
    // the file is already on disk.
    if (!m_document->setTrackPath(track, destination)) {
        QMessageBox::critical(this, title,
                              tr("La piste « %1 » ne prend pas le fichier converti : %2")
                                  .arg(track, m_document->lastError()));
        return;
    }
    setUnsavedProject();
}

// Returns false for an empty wrapper. Links already marked abandoned and files that exist are not
// asked about. The loop stops after the first link whose value could not be replaced, and that
// false is returned.
bool DiduzuziDizivaZO::checkAudioFiles(KProjectReader& project, QSet<QString>& kept)
{
    if (project.wrapper().isNull())
        return false;
    KCheckAudioDlg dialog(this);
    dialog.setAudioDir(m_params->lastImportDir());
    dialog.setFilter(VantrelParams::audioFilter(), nullptr);
    dialog.setModal(true);
    bool updated = true;
    for (const KProjectReader::AudioLink& link : project.audioLinks()) {
        if (!updated)
            break;
        if (link.file == ignoredAudio || QFileInfo::exists(link.file))
            continue;
        dialog.setTrack(link.track, link.file);
        dialog.exec();
        // Closing the question, like its "keep" answer, leaves the link as
        // it is: the question comes back at the next opening.
        if (dialog.getClick() == KCheckAudioDlg::CheckKeep) {
            kept.insert(link.track);
            continue;
        }
        // Any answer other than keep or relocate writes the abandon marker. A non-empty chosen
        // file still updates the import folder, whatever the answer.
        const QString chosen = dialog.getAudioFile();
        updated = project.wrapper().replaceValue(
            link.entry, dialog.getClick() == KCheckAudioDlg::CheckRelocate ? chosen : ignoredAudio);
        if (!chosen.isEmpty()) {
            const QString dir = QFileInfo(chosen).absolutePath();
            m_params->setLastImportDir(dir);
            dialog.setAudioDir(dir);
        }
    }
    return updated;
}
