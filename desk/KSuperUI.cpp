/*
 * A mixing desk widget: a master strip on the left and a row of element strips (KVolumeUI) that is
 * rebuilt from the document whenever the shown element list changes. Edits from the strips go
 * through the change slots into the document; in RulesMode they mark the open rule modified, and
 * in MixMode they emit changedMix. Document signals, wired by activeExternConnections, rebuild or
 * refresh the row. Strip or name drags place grey and red bands by column and end by selecting the
 * dropped names into the row, or by reporting them when no rule is open.
 */
#include "KSuperUI.h"

#include "KButton.h"
#include "KCtrlFile.h"
#include "KEltNamesMime.h"
#include "KMasterMix.h"
#include "KRubberBand.h"
#include "KSlider.h"
#include "KVolumeUI.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
// One strip column's width and the band height, taken from KVolumeUI so the column arithmetic
// matches the strips.
constexpr int column = KVolumeUI::ColumnWidth;
constexpr int rowHeight = KVolumeUI::RowHeight;
} // namespace

KSuperUI::KSuperUI(KCtrlFile* document, int stripHeight, VolUIMode mode, QWidget* parent)
    : QWidget(parent), m_doc(document), m_stripHeight(stripHeight), m_mode(mode)
{
    setAcceptDrops(true);
    // Without a document the first row is built empty.
    QMap<QString, KStructVol> records;
    if (m_doc) {
        m_levelList = m_doc->getTopElement();
        for (const QString& elt : m_levelList)
            records.insert(elt, fillRecord(elt));
    }
    m_master = new KMasterMix(document, this);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_master, 0, 0, 1, 7);

    m_row = new KVolumeUI(records, false, m_stripHeight, m_mode, this);
    m_row->setKCtrlFile(m_doc);
    // Direct, so each slot runs inside the emit, before KVolumeUI carries on.
    connect(m_row, &KVolumeUI::addedElementWidget, this, &KSuperUI::addedWidgetSlot,
            Qt::DirectConnection);
    connect(m_row, &KVolumeUI::removedElementWidget, this, &KSuperUI::removedWidgetSlot,
            Qt::DirectConnection);

    // Both buttons stay hidden. In RulesMode they sit in the layout; Up starts disabled because
    // depth 0 is the top.
    m_up = new QPushButton(tr("Up"), this);
    m_up->setEnabled(false);
    m_up->hide();
    m_down = new QPushButton(tr("Down"), this);
    m_down->hide();

    m_rowLayout = new QVBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    // In RulesMode the row sits between Up and Down at layout index 1, which initVolUI relies on
    // when it reinserts the row.
    if (m_mode == KVirtualUI::RulesMode) {
        m_rowLayout->addWidget(m_up, 0, Qt::AlignHCenter);
        m_rowLayout->addWidget(m_row);
        m_rowLayout->addWidget(m_down, 0, Qt::AlignHCenter);
    } else {
        m_rowLayout->addWidget(m_row);
    }
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(grid);
    // Stretch 1 gives the row all the spare width, while the master grid keeps its size.
    outer->addLayout(m_rowLayout, 1);

    connect(m_up, &QPushButton::released, this, &KSuperUI::moveUp);
    connect(m_down, &QPushButton::released, this, &KSuperUI::moveDown);
    connect(m_master, &KMasterMix::panoValueChanged, this, &KSuperUI::masterPanChanged);
    connect(m_master, &KMasterMix::masterValueChanged, this, &KSuperUI::masterLvlChanged);
    connect(m_master->muteButton(), &QPushButton::clicked, this, &KSuperUI::allMute);
    connect(m_master->clearButton(), &KButton::isClicked, this, &KSuperUI::allClear);
}

// --- Document and records ------------------------------------------------------

void KSuperUI::setKCtrlFile(KCtrlFile* document)
{
    // The row is dropped here and rebuilt only by a later showCurrentDepth, setLevel or initVolUI.
    // Signals move to the new document only if they were connected, and the master strip is told
    // only when the document really changes.
    deleteRow();
    const bool connected = m_connected;
    if (connected)
        activeExternConnections(false);
    if (document != m_doc)
        m_master->setKCtrlFile(document);
    m_doc = document;
    m_levelList = m_doc ? m_doc->getTopElement() : QStringList();
    if (connected && m_doc)
        activeExternConnections(true);
}

void KSuperUI::setPixmapPath(const QString& suffix)
{
    m_pixmapSuffix = suffix;
    if (m_row)
        m_row->setPixmapPath(suffix);
}

void KSuperUI::setRulesMix(bool on)
{
    m_rulesMix = on;
}

KVirtualUI::ELevelMode KSuperUI::getElementMode(const QString& elt) const
{
    if (!m_doc)
        return LevelFree;
    // Equal minimum and maximum leave no range, so the strip is locked. Membership of the open
    // rule's equivalence constraint makes it linked; anything else is free.
    if (m_doc->getMinEltLevel(elt) == m_doc->getMaxEltLevel(elt))
        return LevelLocked;
    if (m_doc->isUnderEquivConst(elt, m_rule))
        return LevelLinked;
    return LevelFree;
}

KStructVol KSuperUI::fillRecord(const QString& elt) const
{
    KStructVol record;
    if (!m_doc)
        return record;
    // Rules show the element's default level, and mixing shows its current level.
    record.level = m_mode == RulesMode ? m_doc->getDefEltLevel(elt) : m_doc->getElementLevel(elt);
    record.mode = getElementMode(elt);
    record.minLevel = m_doc->getMinEltLevel(elt);
    record.maxLevel = m_doc->getMaxEltLevel(elt);
    record.mute = m_doc->getEltMute(elt);
    record.solo = m_doc->getEltSolo(elt);
    record.pan = m_doc->getPan(elt);
    return record;
}

QMap<QString, KStructVol> KSuperUI::getGroupInfos(const QString& group)
{
    QMap<QString, KStructVol> records;
    if (!m_doc)
        return records;
    for (const QString& member : m_doc->getSubElt(group))
        records.insert(member, fillRecord(member));
    return records;
}

int KSuperUI::getActiveElementsNb() const
{
    // -1 tells that no document is loaded.
    return m_doc ? m_doc->getGroupEltCount(m_rule) : -1;
}

QStringList KSuperUI::playing(const QStringList& list) const
{
    QStringList result;
    if (!m_doc)
        return result;
    // Keeps the order of list and drops every element the document does not report as playing.
    for (const QString& elt : list)
        if (m_doc->isPlay(elt))
            result.append(elt);
    return result;
}

// --- Building the row -------------------------------------------------------------

void KSuperUI::deleteRow()
{
    if (!m_row)
        return;
    // The row is taken out of the layout before deletion, and the pointer is cleared so later
    // calls see no row.
    m_rowLayout->removeWidget(m_row);
    m_row->close();
    delete m_row;
    m_row = nullptr;
}

void KSuperUI::initVolUI(const QStringList& list)
{
    // Remembers the list this row was built from.
    m_lastInit = list;
    deleteRow();
    QMap<QString, KStructVol> records;
    if (m_doc) {
        for (const QString& elt : list) {
            records.insert(elt, fillRecord(elt));
            // In RulesMode, each shown element not yet playing gets setEltStatus(elt, true,
            // false), and for a group its first member does too. Its record was already filled
            // before that call.
            if (m_mode == RulesMode && !m_doc->isPlay(elt)) {
                m_doc->setEltStatus(elt, true, false);
                if (m_doc->isGroup(elt)) {
                    const QStringList members = m_doc->getSubElt(elt);
                    if (!members.isEmpty())
                        m_doc->setEltStatus(members.first(), true, false);
                }
            }
        }
    }
    m_row = new KVolumeUI(records, false, m_stripHeight, m_mode, this);
    m_row->setKCtrlFile(m_doc);
    m_row->setPixmapPath(m_pixmapSuffix);
    // Index 1 puts the row between Up and Down in RulesMode; in MixMode it goes first.
    m_rowLayout->insertWidget(m_mode == RulesMode ? 1 : 0, m_row);
    // The new row needs its signals connected again, because deleting the old one dropped its
    // connections.
    connect(m_row, &KVolumeUI::addedElementWidget, this, &KSuperUI::addedWidgetSlot,
            Qt::DirectConnection);
    connect(m_row, &KVolumeUI::removedElementWidget, this, &KSuperUI::removedWidgetSlot,
            Qt::DirectConnection);
}

// --- Levels -----------------------------------------------------------------------

void KSuperUI::setLevel(int depth)
{
    if (!m_doc)
        return;
    // Stored so showReloadedDocument can rebuild the same depth after a reload.
    m_shownLevel = depth;
    QStringList list = m_doc->getEltsInNthDepth(depth);
    // A depth with no elements shows the tracks of every shallower depth instead. For example,
    // depth 3 gathers the tracks of depths 0, 1 and 2.
    if (list.isEmpty()) {
        for (int d = 0; d < depth; ++d)
            for (const QString& elt : m_doc->getEltsInNthDepth(d))
                if (m_doc->isTrack(elt))
                    list.append(elt);
    }
    // The row gets only the playing elements, but m_levelList keeps the whole list for
    // selectItem's filter.
    initVolUI(playing(list));
    m_levelList = list;
}

void KSuperUI::moveDown()
{
    // Depth stays below getTreeDepth(): with a tree depth of 3, m_depth can reach at most 2.
    if (!m_doc || m_depth + 1 > m_doc->getTreeDepth() - 1)
        return;
    m_up->setEnabled(true);
    ++m_depth;
    QStringList list = m_doc->getEltsInNthDepth(m_depth);
    m_down->setEnabled(m_depth + 1 < m_doc->getTreeDepth());
    // Elements pinned through changeVisible stay shown at every depth, appended after that depth's
    // own elements.
    for (const QString& pinned : m_pinned)
        if (!list.contains(pinned))
            list.append(pinned);
    initVolUI(playing(list));
    m_levelList = list;
}

void KSuperUI::moveUp()
{
    if (!m_doc || m_depth <= 0)
        return;
    m_down->setEnabled(true);
    --m_depth;
    QStringList list = m_doc->getEltsInNthDepth(m_depth);
    m_up->setEnabled(m_depth > 0);
    for (const QString& pinned : m_pinned)
        if (!list.contains(pinned))
            list.append(pinned);
    initVolUI(playing(list));
    m_levelList = list;
}

void KSuperUI::resetUI()
{
    // The rule is cleared before the rebuild, so mode queries see no open rule.
    m_rule.clear();
    if (m_doc)
        m_doc->resetSoloMute();
    showCurrentDepth();
    showMasterMute(false);
}

void KSuperUI::showCurrentDepth()
{
    deleteRow();
    m_greyBand.reset();
    m_redBand.reset();
    if (m_doc) {
        // A depth the structure no longer has shows nothing: walk up to the
        // nearest depth with elements, stopping at the top.
        for (;;) {
            // With m_depth 4 after the tree shrank to depth 2, the loop tries 4, 3 and 2, all out
            // of range, then stops at 1 if it has elements.
            m_levelList = m_depth <= m_doc->getTreeDepth() - 1 ? m_doc->getEltsInNthDepth(m_depth)
                                                               : QStringList();
            if (!m_levelList.isEmpty() || m_depth <= 0)
                break;
            --m_depth;
        }
        m_up->setEnabled(m_depth > 0);
        m_down->setEnabled(m_depth + 1 < m_doc->getTreeDepth());
    } else {
        m_levelList.clear();
    }
    initVolUI(playing(m_levelList));
    // A freshly shown depth has no unsaved rule edits.
    m_modified = false;
}

void KSuperUI::showReloadedDocument()
{
    if (m_mode == RulesMode && m_doc && !m_rule.isEmpty() && m_doc->isElement(m_rule)) {
        // The rule stays open, with whatever edits of it the history kept.
        const bool modified = m_modified;
        deleteRow();
        // Both bands are reset because their geometry belonged to the deleted row.
        m_greyBand.reset();
        m_redBand.reset();
        initVolUI(m_doc->getSubElt(m_rule));
        m_modified = modified;
    } else if (m_mode == MixMode && m_doc && m_shownLevel >= 0) {
        setLevel(m_shownLevel);
    } else {
        m_rule.clear();
        showCurrentDepth();
    }
    showMasterMuteOfRow();
}

void KSuperUI::showMasterMuteOfRow()
{
    // The master mute lights only when the row has strips and all of them are muted; an empty row
    // clears it.
    showMasterMute(m_row && m_row->getNbElt() > 0 && m_row->isAllMute());
}

// --- Changes from the strips ----------------------------------------------------------

void KSuperUI::markModified()
{
    // Only RulesMode tracks unsaved edits.
    if (m_mode == RulesMode)
        m_modified = true;
}

void KSuperUI::changeVolume(const QString& elt, int cB)
{
    if (!m_doc)
        return;
    // Rules set the level through the rules solver with the last flag true. Mixing uses the play
    // solver when rules mix is on, otherwise it sets the level directly, and either way emits
    // changedMix.
    if (m_mode == RulesMode) {
        m_doc->setElementLevel(elt, cB, RulesMixSolver, true);
        markModified();
        return;
    }
    if (m_rulesMix)
        m_doc->setElementLevel(elt, cB, PlayMixSolver, false);
    else
        m_doc->setEltLevel(elt, cB);
    Q_EMIT changedMix();
}

void KSuperUI::setVolume(const QString& elt, int cB)
{
    if (m_row)
        m_row->setVolume(elt, cB);
}

void KSuperUI::setChangedVolumes(const QStringList& list)
{
    if (!m_doc)
        return;
    for (const QString& elt : list) {
        const int level = m_doc->getElementLevel(elt);
        setVolume(elt, level);
        // In RulesMode a level pushed by the document also becomes the default level, unless the
        // element is under an equivalence constraint, which is checked with an empty rule name.
        if (m_mode == RulesMode && !m_doc->isUnderEquivConst(elt, QString()))
            m_doc->setDefEltLevel(elt, level);
    }
}

void KSuperUI::changeMin(const QString& elt, int cB)
{
    if (!m_doc)
        return;
    m_doc->setEltMinLevel(elt, cB);
    markModified();
}

void KSuperUI::changeMax(const QString& elt, int cB)
{
    if (!m_doc)
        return;
    m_doc->setEltMaxLevel(elt, cB);
    markModified();
}

void KSuperUI::showMasterMute(bool on)
{
    m_master->muteButton()->setState(on);
    m_allMuted = on;
}

void KSuperUI::changeMute(const QString& elt, bool mute)
{
    if (!m_doc)
        return;
    m_doc->setEltMute(elt, mute);
    if (m_row)
        m_row->updateMuteSolo();
    // The master mute follows the strips. Muting the last unmuted strip lights it and emits the
    // master level; unmuting any strip while all were muted clears it and emits -1.
    if (mute && !m_allMuted && m_row && m_row->isAllMute()) {
        showMasterMute(true);
        Q_EMIT mutedState(m_master->levelSlider()->value());
    } else if (!mute && m_allMuted) {
        showMasterMute(false);
        Q_EMIT mutedState(-1.0);
    }
}

void KSuperUI::changeSolo(const QString& elt, bool solo)
{
    if (!m_doc)
        return;
    m_doc->setEltSolo(elt, solo);
    if (m_row)
        m_row->updateMuteSolo();
}

void KSuperUI::setPano(const QString& elt, double pan)
{
    if (!m_doc)
        return;
    m_doc->setPan(elt, pan);
    // Pan counts as a mix change only in MixMode; in RulesMode it does not mark the rule modified.
    if (m_mode == MixMode)
        Q_EMIT changedMix();
}

void KSuperUI::changeStatus(const QString& elt, int id, double)
{
    if (!m_doc)
        return;
    // The strip's range follows its mode (changeMin, changeMax): one step
    // for the click, which the range's own changes join.
    KCtrlFile::EditStep step(m_doc, tr("Mode de « %1 »").arg(elt), QStringLiteral("range:") + elt);
    // Default levels are saved before the constraint changes, inside the same edit step.
    saveDefaultLevels();
    // Linked joins the open rule's equivalence constraint, and any other mode leaves it.
    if (id == LevelLinked)
        m_doc->addToEquivConst(elt, m_rule);
    else
        m_doc->removeFromEquivConst(elt, m_rule);
    markModified();
}

void KSuperUI::changeVisible(const QString& elt, bool visible)
{
    // m_pinned holds each name once, and removal drops every copy.
    if (visible) {
        if (!m_pinned.contains(elt))
            m_pinned.append(elt);
    } else {
        m_pinned.removeAll(elt);
    }
}

void KSuperUI::changeName(const QString& oldName, const QString& newName)
{
    if (m_row)
        m_row->changeName(oldName, newName);
    // Both lists are renamed so pinning and the shown level list keep following the element.
    for (QStringList* names : {&m_pinned, &m_levelList})
        for (QString& name : *names)
            if (name == oldName)
                name = newName;
    markModified();
}

void KSuperUI::endDrop()
{
    // Only the grey band is hidden here; the red one is hidden by dragLeaveEvent or dropEvent.
    if (m_greyBand)
        m_greyBand->hide();
    m_dragStarted = false;
}

// --- Mute and solo --------------------------------------------------------------------

void KSuperUI::allMute(bool mute)
{
    // The master level is emitted on muting and -1 on unmuting, before the row itself changes.
    showMasterMute(mute);
    Q_EMIT mutedState(mute ? m_master->levelSlider()->value() : -1.0);
    if (m_row)
        m_row->setAllMute(mute);
}

void KSuperUI::allClear()
{
    if (m_row)
        m_row->clearAll();
    showMasterMute(false);
    Q_EMIT mutedState(-1.0);
}

// --- Selection, meters, master ---------------------------------------------------------

void KSuperUI::selectItem(const QStringList& list)
{
    if (!m_doc || !m_row)
        return;
    QMap<QString, KStructVol> records;
    // Mixing only refreshes strips already on the shown level, and only if any match. Rules put
    // every existing element into the row at the drag start and drop positions and count as a
    // modification.
    if (m_mode == MixMode) {
        for (const QString& elt : list)
            if (m_levelList.contains(elt))
                records.insert(elt, fillRecord(elt));
        if (!records.isEmpty())
            m_row->switchWidgets(records, false, 0, -1);
        return;
    }
    m_modified = true;
    for (const QString& elt : list)
        if (m_doc->isElement(elt))
            records.insert(elt, fillRecord(elt));
    m_row->switchWidgets(records, true, m_dragStartX, m_dropX);
}

void KSuperUI::updateSliders(const QMap<QString, QList<double>>& levels, double left, double right)
{
    // Meter values are truncated to int; the row gets its per-element levels as given.
    m_master->jaugeLeft()->setValue(static_cast<int>(left));
    m_master->jaugeRight()->setValue(static_cast<int>(right));
    if (m_row)
        m_row->setJauge(levels);
}

void KSuperUI::clearMeters()
{
    // Silence is whatever minimum the master meter has.
    const int silence = m_master->jaugeLeft()->minimum();
    m_master->jaugeLeft()->setValue(silence);
    m_master->jaugeRight()->setValue(silence);
    m_master->clearLoudness();
    if (m_row)
        m_row->clearJauges();
}

void KSuperUI::updateMasterInfo(double pan, int level_cB)
{
    m_master->applyMasterValues(pan, level_cB);
}

// --- Mix rules ----------------------------------------------------------------------------

void KSuperUI::saveDefaultLevels()
{
    if (!m_doc)
        return;
    QStringList members;
    // Collects the members of every equivalence constraint and of the open rule. An element found
    // in both gets its default written twice, with the same value.
    for (const QString& name : m_doc->getConstNames())
        if (name.startsWith(KObjFile::EquivConstPrefix))
            members += m_doc->getSubElt(name);
    if (!m_rule.isEmpty())
        members += m_doc->getSubElt(m_rule);
    // All default-level writes form one edit step named after the rule.
    KCtrlFile::EditStep step(m_doc, tr("Enregistrer la règle « %1 »")
                                        .arg(KObjFile::displayName(m_rule)));
    for (const QString& elt : members)
        m_doc->setDefEltLevel(elt, m_doc->getElementLevel(elt));
}

void KSuperUI::checkSaveForModidf()
{
    // Asks only when a rule has unsaved edits: Yes saves the defaults and takes a new backup, and
    // No restores the last backup. m_modified is cleared in every case.
    if (m_modified && m_mode == RulesMode && m_doc) {
        const auto answer =
            QMessageBox::warning(this, tr("Enregistrement des modifications"),
                                 tr("Voulez-vous enregistrer les modifications ?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            saveDefaultLevels();
            m_doc->ActiveBackup();
        } else {
            m_doc->RestoreBackup();
        }
        Q_EMIT needsRuleListUpdate();
    }
    m_modified = false;
}

void KSuperUI::newRule_slot(const QString& name, const QString& desc)
{
    if (!m_doc)
        return;
    // The player stops and the previous rule's edits are settled before the document changes.
    Q_EMIT mustStopPlayer();
    checkSaveForModidf();
    m_doc->resetEltsStatus();
    const QString group = m_doc->createRuleGroup(name, QStringList(), desc);
    // The returned group name is used when it is not empty; otherwise the given name is.
    m_doc->createEquivConst(group.isEmpty() ? name : group);
    // The snapshot follows the creation: declining later changes keeps the rule.
    m_doc->ActiveBackup();
    // resetUI clears m_rule, so the new rule can only be set after it.
    resetUI();
    m_rule = group.isEmpty() ? name : group;
    initVolUI(m_doc->getSubElt(m_rule));
}

void KSuperUI::switchRule_slot(const QString& name)
{
    if (!m_doc || name == m_rule)
        return;
    Q_EMIT mustStopPlayer();
    checkSaveForModidf();
    m_doc->resetEltsStatus();
    m_doc->ActiveBackup();
    // resetUI clears m_rule, so the new name is set afterwards.
    resetUI();
    m_rule = name;
    initVolUI(m_doc->getSubElt(name));
}

void KSuperUI::renameRule_slot(const QString&, const QString&)
{
    // Rules are renamed in the document; the desk keeps showing the members.
}

void KSuperUI::removeRule_slot(const QString& name)
{
    if (!m_doc)
        return;
    Q_EMIT mustStopPlayer();
    // Element statuses are reset only when the removed rule is the open one.
    if (name == m_rule)
        m_doc->resetEltsStatus();
    m_doc->removeConstraint(name);
    m_doc->removeEquivConst(name);
    m_doc->ActiveBackup();
    m_modified = false;
    m_rule.clear();
    resetUI();
}

void KSuperUI::saveRule_slot()
{
    if (!m_doc)
        return;
    saveDefaultLevels();
    m_doc->ActiveBackup();
    m_modified = false;
}

void KSuperUI::addedWidgetSlot(const QString& elt)
{
    if (!m_doc || m_rule.isEmpty())
        return;
    // Strips added to the row join the open rule's group; with no rule open nothing is recorded.
    m_doc->addToRuleGroup(elt, m_rule);
    markModified();
}

void KSuperUI::removedWidgetSlot(const QString& elt, int pendingWidgets)
{
    if (!m_doc)
        return;
    if (!m_rule.isEmpty())
        m_doc->removeFromRuleGroup(elt, m_rule);
    markModified();
    // The player is stopped once pendingWidgets reaches 0.
    if (pendingWidgets == 0)
        Q_EMIT mustStopPlayer();
}

// --- Signals from the document --------------------------------------------------------------

void KSuperUI::connectDocument(KCtrlFile* doc, bool on)
{
    if (on) {
        // UniqueConnection keeps repeated calls from connecting the same signal twice.
        const auto unique = Qt::UniqueConnection;
        // MixMode selects directly on document status changes. RulesMode goes through
        // needsSelectItem, queued, so selectItem runs only after the emitting dropEvent has
        // returned.
        if (m_mode == MixMode)
            connect(doc, &KCtrlFile::eltStatusChanged, this, &KSuperUI::selectItem,
                    Qt::ConnectionType(Qt::DirectConnection | unique));
        else
            connect(this, &KSuperUI::needsSelectItem, this, &KSuperUI::selectItem,
                    Qt::ConnectionType(Qt::QueuedConnection | unique));
        connect(doc, &KCtrlFile::levelChanged, this, &KSuperUI::setChangedVolumes,
                Qt::ConnectionType(Qt::DirectConnection | unique));
        connect(doc, &KCtrlFile::renamedElement, this, &KSuperUI::changeName, unique);
        // Any structural change in the document rebuilds the view from scratch.
        connect(doc, &KCtrlFile::removedElement, this, &KSuperUI::resetUI, unique);
        connect(doc, &KCtrlFile::modifiedElement, this, &KSuperUI::resetUI, unique);
        connect(doc, &KCtrlFile::removedEltFromGroup, this, &KSuperUI::resetUI, unique);
        connect(doc, &KCtrlFile::addedGroup, this, &KSuperUI::resetUI, unique);
        connect(doc, &KCtrlFile::addedTrack, this, &KSuperUI::resetUI, unique);
        connect(doc, &KCtrlFile::reloaded, this, &KSuperUI::showReloadedDocument, unique);
        return;
    }
    // Dropping every connection from the document to this widget undoes the document connections
    // above at once.
    disconnect(doc, nullptr, this, nullptr);
    disconnect(this, &KSuperUI::needsSelectItem, this, &KSuperUI::selectItem);
}

void KSuperUI::activeExternConnections(bool on)
{
    if (!m_doc)
        return;
    connectDocument(m_doc, on);
    m_connected = on;
    // Connecting in RulesMode asks for the last rule to be reopened.
    if (on && m_mode == RulesMode)
        Q_EMIT needsSwitchToLAstRule();
}

// --- Drag and drop ------------------------------------------------------------------------------

int KSuperUI::scroll() const
{
    return m_row ? m_row->scrollValue() : 0;
}

int KSuperUI::viewportX(const QPointF& position) const
{
    // Columns count from the left of the strips, wherever the row stands.
    const QPoint point = position.toPoint();
    if (!m_row)
        return point.x();
    // Mapped into the scroll area's viewport, so x counts from the left edge of the visible
    // strips.
    return m_row->scrollArea()->viewport()->mapFrom(this, point).x();
}

QRect KSuperUI::bandRect(int x, int width) const
{
    if (!m_row)
        return QRect(x, 0, width, rowHeight);
    // The reverse mapping turns a viewport x back into this widget's coordinates.
    const QPoint origin = m_row->scrollArea()->viewport()->mapTo(this, QPoint(x, 0));
    return QRect(origin, QSize(width, rowHeight));
}

void KSuperUI::placeRedBand(int col, bool stripMove)
{
    if (!m_redBand)
        m_redBand = std::make_unique<KRubberBand>(QRubberBand::Line, QColor(204, 0, 0, 128), this);
    const int count = m_row ? m_row->getNbElt() : 0;
    // A column past the last strip is clamped to just after it, which is the append position.
    col = std::min(col, count);
    const int startColumn = (m_dragStartX + scroll()) / column;
    // A strip dropped on its own column or on the next one would stay in place, so the band covers
    // that strip. For example, with start column 2, columns 2 and 3 show the whole strip; any
    // other column shows a 3-pixel line.
    if (stripMove && (col == startColumn || col == startColumn + 1))
        m_redBand->setGeometry(bandRect(startColumn * column - scroll(), column));
    else
        m_redBand->setGeometry(bandRect(col * column - scroll(), 3));
    m_redBand->show();
    m_redBand->raise();
    m_redBand->repaint();
}

void KSuperUI::dragEnterEvent(QDragEnterEvent* event)
{
    const int x = viewportX(event->position());
    const int col = (x + scroll()) / column;
    if (!m_greyBand)
        m_greyBand =
            std::make_unique<KRubberBand>(QRubberBand::Line, QColor(100, 100, 100, 100), this);
    m_countPlusOne = (m_row ? m_row->getNbElt() : 0) + 1;
    const bool external = event->mimeData()->hasFormat(KEltNamesMime::format);
    // Only the first entry of a drag records the start x and whether the drag came from outside;
    // later re-entries keep them.
    if (!m_dragStarted) {
        m_dragStartX = x;
        m_dragStarted = true;
        m_dragExternal = external;
        if (!external) {
            // A strip drag greys the column it started from.
            const int startColumn = (m_dragStartX + scroll()) / column;
            m_greyBand->setGeometry(bandRect(startColumn * column - scroll(), column));
            m_greyBand->show();
            m_greyBand->raise();
        }
    }
    placeRedBand(col, !external);
    // Only RulesMode accepts the drag; MixMode shows the bands but does not accept.
    if (m_mode == RulesMode)
        event->acceptProposedAction();
}

void KSuperUI::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    if (m_mode != RulesMode)
        return;
    const int x = viewportX(event->position());
    placeRedBand((x + scroll()) / column, !event->mimeData()->hasFormat(KEltNamesMime::format));
    event->accept();
}

void KSuperUI::dragLeaveEvent(QDragLeaveEvent*)
{
    if (m_redBand)
        m_redBand->hide();
    // An outside drag that leaves is over; a strip drag ends with endDrop().
    if (m_dragExternal)
        m_dragStarted = false;
}

void KSuperUI::dropEvent(QDropEvent* event)
{
    const int x = viewportX(event->position());
    m_dropX = x;
    m_dragStarted = false;
    if (m_greyBand)
        m_greyBand->hide();
    if (m_redBand)
        m_redBand->hide();
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(KEltNamesMime::format)) {
        // An outside drop has no start column, so -1 is handed on as the start x.
        m_dragStartX = -1;
    } else if (data->hasFormat(KEltNamesMime::stripFormat)) {
        const int dropColumn = (x + scroll()) / column;
        const int startColumn = (m_dragStartX + scroll()) / column;
        // A strip moved to the right gets its drop x one column earlier. For example, a move from
        // column 1 to column 4 is recorded as column 3.
        if (dropColumn > startColumn)
            m_dropX = x - column;
    } else {
        // Any other data is ignored, and the drop is not accepted.
        return;
    }
    const QStringList names = KEltNamesMime::names(data);
    if (names.isEmpty())
        return;
    // Without an open rule the names are only reported; with one they go through the queued
    // selection.
    if (m_rule.isEmpty())
        Q_EMIT dropWithoutRule(names);
    else
        Q_EMIT needsSelectItem(names);
    event->acceptProposedAction();
}
