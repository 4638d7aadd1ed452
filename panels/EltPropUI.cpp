/*
 * Fills a TrackPropUI from the document for one track and sends its edits back. Renaming and
 * visibility reach the document through direct connections made in setKFile, while stereo export,
 * the file chooser, the mono conversion and the "always on" flag go through this panel's slots.
 * Document signals about renamed or modified elements refresh the panel only when they concern the
 * shown name. The "always on" flow reads the saved not-mute level settings, may ask the user, and
 * adjusts the track's minimum level.
 */
#include "EltPropUI.h"

#include "KAuxQT.h"
#include "KCheckBoxDlg.h"
#include "KCtrlFile.h"
#include "KNotMuteLevelUI.h"
#include "TrackPlayer.h"
#include "TrackPropUI.h"
#include "VantrelParams.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
// The level an "always on" track falls back to when its minimum goes.
constexpr int lowestLevel = -240;
} // namespace

EltPropUI::EltPropUI(KCtrlFile* document, QWidget* parent) : QStackedWidget(parent)
{
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    m_trackProp = new TrackPropUI(document, this);
    // setKFile reaches m_trackProp, so the panel must exist first; m_document is still null here,
    // so no old connections are dropped.
    setKFile(document);
    insertWidget(0, m_trackProp);
    connect(m_trackProp, &TrackPropUI::buttonFileClicked, this,
            &EltPropUI::pathButtonTrackClicked);
    connect(m_trackProp, &TrackPropUI::isStereo, this, &EltPropUI::isStereo);
    connect(m_trackProp, &TrackPropUI::trkCheckBoxChanged, this, &EltPropUI::trkChecked);
    connect(m_trackProp, &TrackPropUI::filePathChanged, this, &EltPropUI::filePathChanged_slot);
}

EltPropUI::~EltPropUI() = default;

QString EltPropUI::shownName() const
{
    return m_trackProp->getName();
}

void EltPropUI::setKFile(KCtrlFile* kFile)
{
    if (m_document) {
        // Cuts every link between the old document and this panel in both directions, so after a
        // switch renames and visibility changes never reach two documents.
        disconnect(m_document.data(), nullptr, this, nullptr);
        disconnect(m_trackProp, nullptr, m_document.data(), nullptr);
    }
    m_document = kFile;
    // The player follows the same document, null included.
    m_trackProp->trackPlayer()->setKCtrlFile(kFile);
    if (kFile) {
        connect(kFile, &KCtrlFile::renamedElement, this, &EltPropUI::renamedElement);
        connect(kFile, &KCtrlFile::modifiedElement, this, &EltPropUI::modifiedElement);
        connect(kFile, &KCtrlFile::removedElement, this, &EltPropUI::removedElement);
        // Renaming and visibility go straight to the document.
        connect(m_trackProp, &TrackPropUI::nameChanged, kFile, &KCtrlFile::renameElt);
        connect(m_trackProp, &TrackPropUI::visibleChanged, kFile,
                &KCtrlFile::setVisibleToExport);
    }
    m_trackProp->reset();
}

void EltPropUI::setElement(const QStringList& list)
{
    // Anything but exactly one existing element is ignored, so a multiple selection leaves the
    // panel as it was.
    if (!m_document || list.size() != 1 || !m_document->isElement(list.first()))
        return;
    if (m_document->isTrack(list.first()))
        fillFrom(list.first());
    else if (m_document->isGroup(list.first()))
        update();
}

void EltPropUI::fillFrom(const QString& track)
{
    KCtrlFile& doc = *m_document;
    TrackPropUI& panel = *m_trackProp;
    panel.setName(track);
    panel.setFilePath(doc.getTrackPath(track));
    panel.setFormat(doc.getTrackAudioFormat(track));
    panel.setSize(doc.getTrackSize(track));
    panel.setChannels(doc.getTrackChannels(track));
    // A bits-per-sample value of -1 switches the display to the kilobit rate instead.
    if (doc.getTrackBPS(track) != -1)
        panel.setBits(doc.getTrackBPS(track));
    else
        panel.setKBPS(doc.getTrackMpgKBPS(track));
    panel.setRate(doc.getTrackRate(track));
    panel.setLength(doc.getTrackLength(track));
    panel.setFileSize();
    panel.setStereo(doc.getExportToStereo(track));
    panel.setCheckNotMute(doc.isNotMute(track));
    panel.setTrackVisible(doc.isVisibleToExport(track));
    // Tracks of the library take no rules, "always on" included.
    panel.setContraintsEnabled(!doc.isParent(KObjFile::ImportAudioGrpName, track));
}

void EltPropUI::stop()
{
    m_trackProp->stop();
}

void EltPropUI::renamedElement(const QString& oldName, const QString& newName)
{
    // A rename typed in the panel already shows the new name; the player
    // must follow it too.
    if (oldName == shownName() || newName == shownName())
        m_trackProp->setName(newName);
}

void EltPropUI::removedElement(const QString&)
{
    // The dialog holding the panel closes on its own; nothing to show.
}

void EltPropUI::modifiedElement(const QString& eName)
{
    // An empty name never matches; otherwise the refill goes through setElement, which checks
    // again that the track still exists.
    if (!eName.isEmpty() && eName == shownName())
        setElement({eName});
}

void EltPropUI::pathButtonTrackClicked()
{
    if (!m_document)
        return;
    QString start = m_trackProp->getFilePath();
    if (start.isEmpty())
        start = VantrelParams().lastImportDir();
    const QString file = QFileDialog::getOpenFileName(window(), tr("Importer une piste"), start,
                                                      VantrelParams::audioFilter());
    if (file.isEmpty())
        return;
    const QString track = shownName();
    // On refusal the panel keeps its old path and the error names both the file and the track.
    if (m_document->setTrackPath(track, file)) {
        m_trackProp->setFilePath(file);
        return;
    }
    const QChar quote(QLatin1Char('"'));
    QMessageBox::critical(window(), tr("Import d'une piste"),
                          tr("Impossible d'associer le fichier audio ") + quote + file + quote +
                              tr(" avec la piste ") + quote + track + quote,
                          QMessageBox::Ok);
}

void EltPropUI::isStereo(bool stereo)
{
    if (m_document)
        m_document->setExportToStereo(shownName(), stereo);
}

void EltPropUI::trkChecked(const QString& track, bool checked)
{
    // When the document refuses the flag, no level or setting is touched.
    if (!m_document || !m_document->setEltNotMute(track, checked))
        return;

    VantrelParams params;
    // Both values start from the saved settings; the dialog below can replace them for this call
    // only.
    int mode = params.notMuteLevelMode();
    int minimum = params.notMuteMinLevel();

    if (checked && mode == VantrelParams::NotMuteAsk) {
        const QStringList lines = {
            tr("Vous venez de sélectionner l'option \"Piste toujours allumée\"."),
            tr("L'auditeur ne pourra donc pas la désactiver."),
            tr("Vous ne pourrez pas y ajouter de contraintes de sélection (exclusion, "
               "implication)."),
            tr("Toutefois, l'auditeur pourra modifier le volume de cette piste."),
            QString(),
            tr("Souhaitez-vous définir un volume minimum ?"),
        };
        KCheckBoxDlg dialog(tr("Piste toujours allumée"), lines.join(QLatin1Char('\n')),
                            tr("Se souvenir de ma réponse"), tr("Ok"), tr("Annuler"), false,
                            this);
        auto* block = new KNotMuteLevelUI(&dialog);
        block->setVisibleAlwaysAsk(false);
        block->setMinLevel(minimum);
        block->setNotMuteLevelMode(mode);
        dialog.setWidget(block);
        dialog.show();
        if (dialog.exec() == QDialog::Accepted) {
            mode = block->getNotMuteLevelMode();
            minimum = block->getMinLevelCB();
            // Choices are saved only with the remember box checked, and the minimum only when the
            // min-level mode was picked. A cancelled dialog leaves the mode at ask, so neither
            // branch below runs.
            if (dialog.isChecked()) {
                params.setNotMuteLevelMode(mode);
                if (mode == VantrelParams::NotMuteMinLevel)
                    params.setNotMuteMinLevel(minimum);
            }
        }
    }

    // The minimum is only raised: with a saved minimum of -60, a track at -100 moves to -60 while
    // one at -30 keeps -30.
    if (checked && mode == VantrelParams::NotMuteMinLevel) {
        if (m_document->getMinEltLevel(track) < minimum)
            m_document->setEltMinLevel(track, minimum);
    } else if (!checked && mode == VantrelParams::NotMuteMinLevel &&
               m_document->getMinEltLevel(track) == minimum) {
        m_document->setEltMinLevel(track, lowestLevel);
    }
}

void EltPropUI::filePathChanged_slot(const QString& track)
{
    // Without a converter nothing happens; after a successful conversion the panel is refilled so
    // it shows the new file's details.
    if (m_monoConverter && m_monoConverter(track))
        setElement({track});
}
