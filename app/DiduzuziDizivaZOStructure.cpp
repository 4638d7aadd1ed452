// The main window's Structure page operations: groups made, modified and
// deleted from the selection, tracks taken out of the structure, deleted,
// edited and shown in their property panel, and element colours.
#include "DiduzuziDizivaZO.h"

#include "DlgInputUI.h"
#include "DlgNewGroupUI.h"
#include "DlgProperty.h"
#include "EltPropUI.h"
#include "KColorBoxDlg.h"
#include "KCtrlFile.h"
#include "KDragDropTreeView.h"
#include "KDragTrackList.h"

#include <QMessageBox>
#include <QPointer>

namespace {
// The colours offered for an element, the last one white.
const QList<QColor>& elementPalette()
{
    // Built once, on first use. It holds 17 colours, kept in this order for the popup.
    static const QList<QColor> colours = [] {
        QList<QColor> list;
        for (QRgb rgb : {0xe76b4a, 0xef9452, 0xf7b55a, 0xfff76b, 0xadd66b, 0x84c66b, 0x4aad6b,
                         0x4ab5ad, 0x4ab5e7, 0x5a84bd, 0x6363a5, 0x634a8c, 0x86528c, 0xad5a94,
                         0xe76b94, 0xe76b73, 0xffffff})
            list << QColor(rgb);
        return list;
    }();
    return colours;
}
} // namespace

// The track list's selection comes first. Only when it is empty is the tree's selected element
// used, and only if it is a group. The track selection is cleared after the dialog.
void DiduzuziDizivaZO::createGroupRightButton()
{
    if (!m_document)
        return;
    QStringList selection = m_trackList->getSelectedItems();
    if (selection.isEmpty()) {
        const QString element = m_treeView->getSelectedItem();
        if (m_document->isGroup(element))
            selection << element;
    }
    DlgNewGroupUI::openCreateDlg(m_document, this, selection);
    m_trackList->clearSel();
}

void DiduzuziDizivaZO::modifyGroup()
{
    const QString element = m_treeView->getSelectedItem();
    if (!m_document || element.isEmpty())
        return;
    // A selected track opens the track properties instead, and any other element that is not a
    // group is ignored.
    if (m_document->isTrack(element)) {
        trackProperty();
        return;
    }
    if (!m_document->isGroup(element))
        return;
    // The dialog applies the changes itself.
    DlgNewGroupUI dialog(m_document, NGModify, this);
    dialog.setEltInGrp(m_document->getSubElt(element));
    dialog.setMinMaxPlay(m_document->getGroupMinPlay(element),
                         m_document->getGroupMaxPlay(element));
    dialog.setParent(m_document->getParent(element));
    dialog.setName(element);
    // Modal before it shows: a window shown first would stay modeless.
    dialog.setModal(true);
    dialog.exec();
}

// A group is removed only after a confirmation that defaults to No. A track goes without a
// question: out of its parent group, or into the import group when it has no parent.
void DiduzuziDizivaZO::deleteGroup()
{
    const QString element = m_treeView->getSelectedItem();
    if (!m_document || element.isEmpty())
        return;
    if (m_document->isGroup(element)) {
        if (QMessageBox::question(this, tr("Supprimer un groupe"),
                                  tr("Supprimer le groupe sélectionné ?"),
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) == QMessageBox::Yes)
            m_document->removeElement(element);
        return;
    }
    // A track leaves the structure but stays in the document.
    KCtrlFile::EditStep step(m_document, tr("Sortir « %1 » de la structure").arg(element));
    const QString parent = m_document->getParent(element);
    if (!parent.isEmpty())
        m_document->removeEltFromGroup(parent, element);
    else
        m_document->addEltInGroup(KObjFile::ImportAudioGrpName, element);
}

void DiduzuziDizivaZO::deleteAudio()
{
    const QStringList tracks = m_trackList->getSelectedItems();
    if (!m_document || tracks.isEmpty())
        return;
    if (QMessageBox::question(this, tr("Supprimer des pistes"),
                              tr("Supprimer les pistes sélectionnées ?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    // One undo step covers all removals, e.g. "Supprimer 3 pistes". The first refused removal
    // returns early, and the selection is then not cleared.
    KCtrlFile::EditStep step(m_document, tracks.size() == 1
                                             ? tr("Supprimer « %1 »").arg(tracks.first())
                                             : tr("Supprimer %1 pistes").arg(tracks.size()));
    for (const QString& track : tracks)
        if (!m_document->removeElement(track))
            return;
    m_trackList->clearSel();
}

// The selection is cleared first. Tracks are edited one at a time, and a cancel or failure on one
// skips the rest.
void DiduzuziDizivaZO::modifyAudio()
{
    const QStringList tracks = m_trackList->getSelectedItems();
    m_trackList->clearSel();
    for (const QString& track : tracks)
        if (!renameAudio(track))
            break;
}

bool DiduzuziDizivaZO::renameAudio(QString tName)
{
    if (!m_document || !m_document->isTrack(tName))
        return false;
    const QString path = m_document->getTrackPath(tName);
    DlgInputUI dialog(this);
    dialog.setLabels(tr("Fichier"), tr("Nom"));
    dialog.setTexts(path, tName);
    dialog.setWindowTitle(tr("Propriété de la piste"));
    dialog.setModal(true);
    // OK only for a free name: the track's own name counts as taken.
    QPointer<KCtrlFile> document = m_document;
    // The QPointer lets the checker see the document disappear while the dialog is open.
    dialog.setValuesChecker([document](const QString& name) {
        return document && !name.isEmpty() && !document->isElement(name);
    });
    // The document is checked again after the modal loop, since it may be gone by then.
    if (dialog.exec() != QDialog::Accepted || !m_document)
        return false;

    const QString file = dialog.getText(1);
    const QString name = dialog.getText(2);
    KCtrlFile::EditStep step(m_document, tr("Modifier la piste « %1 »").arg(tName));
    // The file is changed before the name, within one step. A failure returns with the earlier
    // change still inside that step.
    if (file != path && !m_document->setTrackPath(tName, file)) {
        QMessageBox::critical(this, tr("Changement de fichier d'une piste"),
                              tr("Erreur durant le changement de fichier !"), QMessageBox::Ok);
        return false;
    }
    if (name != tName) {
        if (!m_document->renameElt(tName, name)) {
            QMessageBox::critical(this, tr("Renommage d'une piste"),
                                  tr("Erreur durant le renommage de la piste !"),
                                  QMessageBox::Ok);
            return false;
        }
        // The list's selection follows the track to its new name.
        m_trackList->setSelection({name});
    }
    return true;
}

void DiduzuziDizivaZO::trackProperty()
{
    if (!m_document)
        return;
    DlgProperty dialog(this);
    auto* panel = new EltPropUI(m_document, &dialog);
    // The converter reports success when the track's path changed or the track is now mono.
    panel->setMonoConverter([this](const QString& track) {
        if (!m_document)
            return false;
        const QString before = m_document->getTrackPath(track);
        convertTrackToMono(track);
        // Overwriting keeps the path: the channel count tells then.
        return m_document && (m_document->getTrackPath(track) != before ||
                              m_document->getTrackChannels(track) == 1);
    });

    // The track list's selection wins. Otherwise the tree's element is used and the tree selection
    // is cleared, and the track list is cleared in both cases.
    QStringList names = m_trackList->getSelectedItems();
    if (names.isEmpty()) {
        const QString element = m_treeView->getSelectedItem();
        if (!element.isEmpty())
            names << element;
        m_treeView->selectionModel()->clearSelection();
    }
    m_trackList->clearSel();
    panel->setElement(names);
    dialog.setWindowTitle(tr("Propriétés de la piste"));
    dialog.setPanel(panel);
    dialog.exec();
    // The dialog, its parent, deletes the panel as the dialog goes.
    panel->stop();
    panel->close();
}

void DiduzuziDizivaZO::colorSelection_slot(QString element, QPoint pos)
{
    if (!m_document || !m_document->isElement(element))
        return;
    const QColor current = m_document->getEltColor(element);
    // The popup opens at pos with this palette, starting from the element's current colour.
    const QColor colour =
        KColorBoxDlg::open(elementPalette(), QSize(300, 30), pos, 0.09, m_treeView, current);
    // The popup answers the current colour when it is left without a pick:
    // the elements below keep their own colours then.
    if (!colour.isValid() || colour == current)
        return;
    // The element is coloured first, then each of its sub-elements with the same colour, all
    // inside one edit step.
    KCtrlFile::EditStep step(m_document, tr("Couleur de « %1 »").arg(element));
    m_document->setEltColor(element, colour, false);
    for (const QString& child : m_document->getSubElt(element))
        m_document->setEltColor(child, colour, true);
}

// Dropping elements on the tree's root offers to make a group from them.
void DiduzuziDizivaZO::dropOnRootTV(QStringList draggedElts)
{
    if (m_document)
        DlgNewGroupUI::openCreateDlg(m_document, this, draggedElts);
}
