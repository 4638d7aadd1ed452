#include "PreMixView.h"

#include "KAudioFilePlayer.h"
#include "KAuxQT.h"
#include "KCtrlFile.h"
#include "KDragDropTreeView.h"
#include "KMasterMix.h"
#include "KMasterMix.h"
#include "KResourceIcon.h"
#include "KSuperUI.h"
#include "MiniPlayerUI.h"
#include "RulesListView.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>

namespace
{

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral(
        " QLabel { color : #99FF00; min-height : 45px; background : url(:/Img/LabelBar); }"));
    return label;
}

} // namespace

PreMixView::PreMixView(KCtrlFile* document, QWidget* parent) : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("PreMixViewClass"));
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_4"));
    m_grid = new QGridLayout;
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    outer->addLayout(m_grid, 0, 0);
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);


    // The two empty captions carry the bar's picture under the master strip
    // and the tree; the titled one lies across both.
    QLabel* left = caption(QString(), this);
    left->setMaximumWidth(103);
    QLabel* middle = caption(QString(), this);
    middle->setMaximumWidth(103);
    QLabel* title = caption(tr("   Console de mixage   "), this);
    title->setFont(QFont(QStringLiteral("Tahoma"), 14, QFont::Normal));
    m_grid->addWidget(left, 1, 0);
    m_grid->addWidget(middle, 1, 1);
    m_grid->addWidget(title, 1, 0, 1, 2);

    // The splitter is made, and styled, before the tree and the desk it
    // holds, which are made inside it: moved in once made, they would be
    // restyled whole.
    auto* container = new QWidget(this);
    auto* containerGrid = new QGridLayout(container);
    containerGrid->setContentsMargins(0, 0, 0, 0);
    containerGrid->setSpacing(0);
    auto* splitter = new QSplitter(container);
    splitter->setStyleSheet(QStringLiteral(
        "QSplitter::handle { background : url(:/Img/Splitter); }"
        "QSplitter::handle:hover { background: url(:/Img/SplitterOverPremix);}"));
    splitter->setHandleWidth(6);
    m_tree = new KDragDropTreeView(document, splitter);
    m_tree->setObjectName(QStringLiteral("preMixTV"));
    m_tree->setFont(font());
    m_tree->setMinimumHeight(343);
    m_desk = new KSuperUI(document, 184, KVirtualUI::RulesMode, splitter);
    m_desk->setObjectName(QStringLiteral("preMixDesk"));

    m_create =
        new QAction(KResourceIcon::icon(QStringLiteral(":/Img/AddAudio")), tr("Créer ..."), this);
    m_desk->addAction(m_create);
    m_desk->setContextMenuPolicy(Qt::ActionsContextMenu);
    KMasterMix* master = m_desk->getMasterMix();
    master->setMaximumWidth(103);

    splitter->addWidget(m_tree);
    splitter->addWidget(m_desk);
    splitter->setSizes({120, 500});
    containerGrid->addWidget(splitter, 0, 0);

    m_grid->addWidget(master, 2, 0);
    m_grid->addWidget(container, 2, 1, 1, 3);

    m_rules = new RulesListView(document, this);
    m_rules->setObjectName(QStringLiteral("rulesList"));
    m_grid->addWidget(m_rules, 0, 0, 1, 4);
    m_grid->setRowStretch(0, 10);

    m_player = new MiniPlayerUI(document, this);
    m_player->setObjectName(QStringLiteral("preMixPlayer"));
    m_player->setActiveObject(this);
    m_grid->addWidget(m_player, 1, 2, 1, 2);

    connectParts();
}

void PreMixView::connectParts()
{
    connect(m_rules, &RulesListView::newRule, m_desk, &KSuperUI::newRule_slot,
            Qt::DirectConnection);
    connect(m_rules, &RulesListView::switchRule, m_desk, &KSuperUI::switchRule_slot,
            Qt::DirectConnection);
    connect(m_desk, &KSuperUI::mustStopPlayer, m_player, &MiniPlayerUI::stop,
            Qt::DirectConnection);
    connect(m_player, &MiniPlayerUI::stopped, m_desk, &KSuperUI::clearMeters);
    connect(m_rules, &RulesListView::needsSelectItem, m_desk, &KSuperUI::selectItem,
            Qt::DirectConnection);
    connect(m_desk, &KSuperUI::needsSwitchToLAstRule, m_rules, &RulesListView::editRule_slot,
            Qt::DirectConnection);
    connect(m_rules, &RulesListView::checkSaveForModidf, m_desk, &KSuperUI::checkSaveForModidf,
            Qt::DirectConnection);
    connect(m_desk, &KSuperUI::needsRuleListUpdate, m_rules, &RulesListView::updateList_slot,
            Qt::DirectConnection);
    connect(m_rules, &RulesListView::saveRule, m_desk, &KSuperUI::saveRule_slot,
            Qt::DirectConnection);
    // Queued: the new rule is made once the drop on the desk has finished.
    connect(m_desk, &KSuperUI::dropWithoutRule, m_rules,
            qOverload<const QStringList&>(&RulesListView::newRule_slot), Qt::QueuedConnection);
    connect(m_rules, &RulesListView::renameRule, m_desk, &KSuperUI::renameRule_slot);
    connect(m_rules, &RulesListView::removeRule, m_desk, &KSuperUI::removeRule_slot,
            Qt::DirectConnection);
    connect(m_player, &MiniPlayerUI::muted, m_desk, &KSuperUI::allMute);
    connect(m_desk, &KSuperUI::mutedState, m_player, &MiniPlayerUI::muteChange);
}

bool PreMixView::isActive()
{
    return m_desk->getActiveElementsNb() > 0;
}

void PreMixView::setKFile(KCtrlFile* kFile)
{
    m_doc = kFile;
    m_desk->setKCtrlFile(kFile);
    m_rules->setKCtrlFile(kFile);
    KAudioFilePlayer* player = m_player->getKAFPlayer();
    m_player->setKFile(kFile);
    // The same document may be handed over more than once (after a load):
    // each link is made once.
    connect(player, &KAudioFilePlayer::newStatsView, m_desk, &KSuperUI::updateSliders,
            Qt::UniqueConnection);
    connect(player, &KAudioFilePlayer::newLoudness, m_desk->getMasterMix(),
            &KMasterMix::showLoudness, Qt::UniqueConnection);
    if (!kFile) {
        // The document goes: so do the rule it had open and its unsaved
        // changes, which must not be offered for saving into the next one.
        m_desk->resetUI();
        return;
    }
    connect(kFile, &KCtrlFile::reloaded, m_rules, &RulesListView::updateList_slot,
            Qt::UniqueConnection);
    // Undo and redo may put another master back.
    connect(kFile, &KCtrlFile::reloaded, this, &PreMixView::refreshMaster, Qt::UniqueConnection);
    connect(m_desk, &KSuperUI::masterPanChanged, kFile, &KCtrlFile::setMasterPan,
            Qt::UniqueConnection);
    connect(m_desk, &KSuperUI::masterLvlChanged, kFile, &KCtrlFile::setMasterLvl,
            Qt::UniqueConnection);
}

void PreMixView::setCreateRuleAction(QAction* action)
{
    m_rules->setCreateRuleAction(action);
    connect(m_create, &QAction::triggered, action, &QAction::trigger);
}

void PreMixView::newRule()
{
    m_rules->newRule_slot();
}

void PreMixView::refreshMaster()
{
    if (!m_doc)
        return;
    // Showing the document's master writes nothing back: the strip's
    // rounding of the pan must not become an edit.
    const QSignalBlocker quiet(m_desk);
    m_desk->updateMasterInfo(m_doc->getMasterPan(), m_doc->getMasterLvl());
}

void PreMixView::setPixmapPath(const QString& language)
{
    m_desk->setPixmapPath(language);
}
