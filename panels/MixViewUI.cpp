/*
 * Edits a document's mixes in three steps: track selection in a checkable tree, levels on a mixing
 * desk beside a list of tree depths, and a master equaliser. These are stacked pages, with a mix
 * list, tool bar, mini player and navigation buttons around them. m_face records whether nothing
 * is open (Idle), a mix is shown as it plays (Showing), or a step is being edited (Editing).
 * m_currentMix names the open mix and m_saveCheck marks unsaved edits. m_loading is raised while
 * the view itself writes values, so the desk's and equaliser's echoes are not taken as edits. Any
 * change of mix goes through settleEdits, which saves or drops pending edits first. Master level,
 * pan and equalisation are written into the document at once so the preview hears them, and are
 * stored into the mix on save.
 */
#include "MixViewUI.h"

#include "DlgSingleInputUI.h"
#include "KAudioFilePlayer.h"
#include "KCheckMixTV.h"
#include "KCheckableTreeModel.h"
#include "KCtrlFile.h"
#include "KListWidget.h"
#include "KResourceIcon.h"
#include "KSelectionSolver.h"
#include "KMasterMix.h"
#include "KSuperUI.h"
#include "KToolBar.h"
#include "MainEqualsUi.h"
#include "MiniPlayerUI.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
const char* const ButtonStyle =
    " QPushButton {background-color: black; border-style: outset; border-width: 2px; "
    "border-radius: 10px; border-color: #99FF00; color : #99FF00; font-family : Tahoma; "
    "padding: 4px; } QPushButton:disabled {background-color: black; border-style: outset; "
    "border-width: 2px; border-radius: 10px; border-color: #808080; color : #808080; font: "
    "normal 10px; font-family : Tahoma; padding: 4px; }";
const char* const LabelStyle =
    " QLabel { color : #99FF00; min-height : 45px; background : url(:/Img/LabelBar); }";
const char* const ToolBarStyle =
    " QToolBar { border:0; background : url(:/Img/DWBar); spacing: 3px; }QToolBar::item::hover{ "
    "background : url(:/Img/MenuBar); } QToolButton { max-height : 19px; color: #A0A0A0; } "
    "QToolButton::hover { background : white; }";
const char* const SplitterStyle = "QSplitter::handle { background : url(:/Img/Splitter); }"
                                  "QSplitter::handle:hover { background: url(:/Img/SplitterOverMix);}";

// The band edges and gain limits of the master equaliser.
const int EqBounds[] = {20, 100, 1000, 20000};
const int EqGains[] = {-12, 12};

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(ButtonStyle));
    // 110 pixels wide, or what the text needs once the style gives its
    // padding and border: a longer translation keeps its first letters.
    button->ensurePolished();
    const int width = std::max(110, button->sizeHint().width());
    button->setMinimumWidth(width);
    button->setMaximumWidth(width);
    return button;
}

// Changes only the bold flag, keeping the item's other font settings.
void setWeight(QListWidgetItem* item, bool bold)
{
    QFont font = item->font();
    font.setBold(bold);
    item->setFont(font);
}
} // namespace

MixViewUI::MixViewUI(KCtrlFile* document, KCheckableTreeView*, QWidget* parent)
    : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("MixViewUI"));
    // The steps' pages, and the splitter with its style sheet, are made
    // before what they hold, which is made inside them: moved in once made,
    // the desk and the tree would be restyled whole.
    m_pages = new QStackedWidget(this);
    auto* splitter = new QSplitter(Qt::Horizontal, m_pages);
    splitter->setHandleWidth(6);
    splitter->setStyleSheet(QLatin1String(SplitterStyle));
    m_list = new KListWidget(this);
    m_tree = new KCheckMixTV(document, m_pages);
    m_player = new MiniPlayerUI(document, this);
    // The player's buttons respond only while isActive() is true, that is, while a mix is shown or
    // edited.
    m_player->setActiveObject(this);
    m_levelList = new QListWidget(splitter);
    m_levelList->setObjectName(QStringLiteral("levelList"));
    m_desk = new KSuperUI(document, 186, KVirtualUI::MixMode, splitter);

    splitter->addWidget(m_levelList);
    splitter->addWidget(m_desk);
    // Starting widths: 120 for the depth list, 500 for the desk.
    splitter->setSizes({120, 500});
    auto* eqPage = new QWidget(m_pages);
    auto* eqLayout = new QVBoxLayout(eqPage);
    eqLayout->setContentsMargins(0, 0, 0, 0);
    // The page order is relied on by index: 0 is the tree, 1 is the levels and desk, 2 is the
    // equaliser. showStep, nextPage, showMixFace and setEquals all use these numbers.
    m_pages->addWidget(m_tree);
    m_pages->addWidget(splitter);
    m_pages->addWidget(eqPage);

    m_stepLabel = new QLabel(this);
    m_stepLabel->setObjectName(QStringLiteral("stepLabel"));
    m_stepLabel->setStyleSheet(QLatin1String(LabelStyle));
    m_ruleNotice = new QLabel(this);
    m_ruleNotice->setObjectName(QStringLiteral("ruleNotice"));
    m_ruleNotice->setWordWrap(true);
    m_ruleNotice->setStyleSheet(QStringLiteral("QLabel { color : #FF9900; padding: 2px 6px; }"));
    // Stays hidden until explainRules has a change to report. loadMix and setKFile hide it again.
    m_ruleNotice->hide();
    m_createButton = makeButton(tr("Créer un Qlmix ..."), QStringLiteral("createButton"), this);
    m_nextButton = makeButton(tr("Suivant >>"), QStringLiteral("nextButton"), this);
    m_prevButton = makeButton(tr("<< Précédent"), QStringLiteral("previousButton"), this);
    m_saveButton = makeButton(tr("Enregistrer"), QStringLiteral("saveButton"), this);

    m_toolBar = new KToolBar(this);
    m_toolBar->setIconSize(QSize(16, 18));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setStyleSheet(QLatin1String(ToolBarStyle));
    QAction* create = m_toolBar->addAction(KResourceIcon::icon(QStringLiteral(":/Img/AddAudio")),
                                           tr("Créer un Qlmix"));
    m_modifyAction = m_toolBar->addAction(KResourceIcon::icon(QStringLiteral(":/Img/Customize")),
                                          tr("Modifier"));
    QAction* save =
        m_toolBar->addAction(KResourceIcon::icon(QStringLiteral(":/Img/Save")), tr("Enregistrer"));
    QAction* remove = m_toolBar->addAction(KResourceIcon::icon(QStringLiteral(":/Img/DeleteAudio")),
                                           tr("Supprimer "));

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_toolBar);
    left->addWidget(m_list, 1);
    // The player sits under the step bar, where its time display and its
    // position slider get the width they are drawn for, and the step's
    // text keeps the whole bar.
    m_player->setMinimumWidth(MiniPlayerUI::NaturalWidth);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_player);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    // Clear of the window's edge and of the desk above.
    buttons->setContentsMargins(6, 6, 12, 8);
    buttons->addWidget(m_createButton);
    buttons->addStretch(1);
    buttons->addWidget(m_prevButton);
    buttons->addWidget(m_nextButton);
    buttons->addWidget(m_saveButton);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(m_stepLabel);
    right->addLayout(top);
    right->addWidget(m_ruleNotice);
    right->addWidget(m_pages, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    // The column is as wide as its four tool bar actions need (260 at least);
    // the tool bar itself never gives less room than its actions need.
    const int listWidth = std::max(260, m_toolBar->sizeHint().width());
    m_list->setFixedWidth(listWidth);

    KAudioFilePlayer* player = m_player->getKAFPlayer();
    connect(m_list, &KListWidget::itemDeleted, this, &MixViewUI::removeMixWithConfirm);
    connect(m_list, &KListWidget::itemSelected, this, &MixViewUI::itemActivated_slots);
    connect(m_list, &KListWidget::itemOpened, this,
            qOverload<const QString&>(&MixViewUI::editItem));
    connect(m_list, &KListWidget::itemModified, this,
            qOverload<const QString&>(&MixViewUI::modifyItem));
    connect(m_list, &KListWidget::itemCreated, this, &MixViewUI::triggerCreate);
    connect(m_levelList, &QListWidget::itemClicked, this, &MixViewUI::displayItem);
    // Mute travels both ways: the player's mute button mutes the desk, and the desk's mute state
    // tells the player what level to restore.
    connect(m_player, &MiniPlayerUI::muted, m_desk, &KSuperUI::allMute);
    connect(m_desk, &KSuperUI::mutedState, m_player, &MiniPlayerUI::muteChange);
    connect(m_player, &MiniPlayerUI::stopped, m_desk, &KSuperUI::clearMeters);
    // The no-argument overload ignores desk changes made while m_loading is raised.
    connect(m_desk, &KSuperUI::changedMix, this, qOverload<>(&MixViewUI::setSaveCheck));
    connect(player, &KAudioFilePlayer::changedEltStatus, this,
            qOverload<const QStringList&>(&MixViewUI::currentMixChanged));
    connect(m_desk, &KSuperUI::masterPanChanged, this, &MixViewUI::masterPanChanged_slot);
    connect(m_desk, &KSuperUI::masterLvlChanged, this, &MixViewUI::masterLvlChanged_slot);
    // Turning the player's rules on or off also changes how the tree's model applies them.
    connect(player, &KAudioFilePlayer::constraintsUsingChanged, m_tree->getKModel(),
            &KCheckableTreeModel::setConstraintsUse);
    connect(create, &QAction::triggered, this, &MixViewUI::triggerCreate);
    connect(m_modifyAction, &QAction::triggered, this, qOverload<>(&MixViewUI::editItem));
    connect(save, &QAction::triggered, this, qOverload<>(&MixViewUI::save_slot));
    connect(remove, &QAction::triggered, this, &MixViewUI::removeItem);
    connect(m_createButton, &QPushButton::released, this, &MixViewUI::triggerCreate);
    connect(m_nextButton, &QPushButton::released, this, &MixViewUI::nextPage);
    connect(m_prevButton, &QPushButton::released, this, &MixViewUI::previousPage);
    connect(m_saveButton, &QPushButton::released, this, &MixViewUI::saveEqual_slot);

    // The document's links, list and levels are set up before initUI shows the idle face.
    if (m_doc)
        setKFile(m_doc);
    initUI();
    m_desk->setRulesMix(true);
}

MixViewUI::~MixViewUI() = default;

KCheckableTreeView* MixViewUI::getKCheckableTV() const
{
    return m_tree;
}

void MixViewUI::expandAll()
{
    m_tree->expandAll();
}

void MixViewUI::setCreateQlmixAction(QAction* action)
{
    m_createAction = action;
}

void MixViewUI::triggerCreate()
{
    // An action supplied by the owner takes over creation. Without one, the dialog in createMix
    // runs here.
    if (m_createAction)
        m_createAction->trigger();
    else
        createMix();
}

bool MixViewUI::isActive()
{
    return m_face != Idle;
}

// The tree page is current but hidden, so only the list and the create button are usable.
void MixViewUI::initUI()
{
    m_face = Idle;
    m_pages->setCurrentIndex(0);
    m_tree->hide();
    m_desk->hide();
    m_nextButton->hide();
    m_prevButton->hide();
    m_saveButton->hide();
    m_createButton->show();
    m_stepLabel->setText(tr("  Créez ou sélectionnez un Qlmix"));
}

// page must be 0, 1 or 2, since it indexes the labels and the stack. For page 2, for example,
// previous is enabled, next is hidden, save is shown and the desk is hidden.
void MixViewUI::showStep(int page)
{
    static const char* const labels[] = {
        QT_TR_NOOP("  Étape 1 : Sélection des pistes"),
        QT_TR_NOOP("  Étape 2 : Mixage des pistes"),
        QT_TR_NOOP("  Étape 3 : Égalisation des pistes"),
    };
    m_face = Editing;
    m_createButton->hide();
    m_stepLabel->setText(tr(labels[page]));
    m_prevButton->show();
    m_prevButton->setEnabled(page > 0);
    m_nextButton->setVisible(page < 2);
    m_nextButton->setEnabled(page < 2);
    m_saveButton->setVisible(page == 2);
    m_desk->setVisible(page == 1);
    m_pages->setCurrentIndex(page);
    // The tree is a page of the stack: shown by hand only while current.
    m_tree->setVisible(page == 0);
}

void MixViewUI::showMixFace()
{
    // The mix as it plays: its levels on the desk, beside its tracks.
    m_face = Showing;
    m_createButton->show();
    m_prevButton->hide();
    m_nextButton->hide();
    m_saveButton->hide();
    m_tree->hide();
    m_stepLabel->setText(tr("  Qlmix « %1 » : « Modifier » pour l'éditer").arg(m_currentMix));
    m_pages->setCurrentIndex(1);
    m_desk->show();
    // Shows the depth chosen before. A row beyond the list gives a null item, which displayItem
    // ignores.
    displayItem(m_levelList->item(m_chosenRow));
    refreshMaster();
}

void MixViewUI::refreshMaster()
{
    // While the desk is updated, m_loading is raised so its pan and level signals are not counted
    // as edits. The earlier value is restored, so a call inside loadMix stays loading.
    const bool loading = m_loading;
    m_loading = true;
    m_desk->updateMasterInfo(m_masterPan, m_masterLevel);
    m_loading = loading;
}

void MixViewUI::hearMaster()
{
    m_player->getKAFPlayer()->setMaster(m_masterLevel, m_masterPan);
}

void MixViewUI::actionImpossible()
{
    // An information box with a title and no text.
    QMessageBox::information(this, tr("Action impossible"), QString());
}

void MixViewUI::nextPage()
{
    // Playback is stopped before any page change.
    m_player->stop();
    const int page = m_pages->currentIndex();
    if (page >= 2) {
        actionImpossible();
        return;
    }
    // From tracks to levels, the desk is refreshed for the chosen depth and master.
    if (page == 0) {
        showStep(1);
        displayItem(m_levelList->item(m_chosenRow));
        refreshMaster();
        return;
    }
    // m_equals exists only after a setEquals. loadMix makes it whenever a document is set.
    if (!m_equals)
        setEquals(m_equalisation);
    if (m_doc)
        m_doc->setMixOnPlay(m_currentMix);
    showStep(2);
}

void MixViewUI::previousPage()
{
    m_player->stop();
    const int page = m_pages->currentIndex();
    if (page <= 0) {
        actionImpossible();
        return;
    }
    showStep(page - 1);
    // Going back from the equaliser to the levels redraws the desk.
    if (page == 2) {
        displayItem(m_levelList->item(m_chosenRow));
        refreshMaster();
    }
}

// The name dialog repeats until a valid, stored name is given or it is cancelled. A name is
// rejected if it is empty, contains "<" or ">", or is already a listed or stored mix.
void MixViewUI::createMix()
{
    if (!m_doc)
        return;
    // The mix being left may hold changes: they are settled first.
    if (!settleEdits())
        return;
    m_pages->setCurrentIndex(0);
    DlgSingleInputUI dialog(this);
    dialog.setTitle(tr("Nom du Mix"));
    dialog.setLabel(tr("Nom du Mix"));
    dialog.setLabelCheckBox(tr("Mettre par défaut"));
    dialog.setEnabledCheckBox(true);
    dialog.setText(QString());
    dialog.setChecked(false);
    QString name;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.getText();
        const bool storable = !name.contains(QLatin1Char('<')) && !name.contains(QLatin1Char('>'));
        if (!name.isEmpty() && storable && !m_list->contains(name) && !m_doc->isMix(name)) {
            // The reset and save below write to the document, so m_loading keeps these writes from
            // being taken as edits.
            m_loading = true;
            m_doc->resetElementsStatus();
            m_doc->resetSoloMute();
            // A new mix starts from an empty selection at unity master.
            m_doc->setMixLevel(QString(), 0);
            m_doc->setMixPan(QString(), 0.0);
            // The document refuses names it cannot store ("<", ">").
            const bool stored = m_doc->saveCurrentMix(name);
            m_loading = false;
            // If the save is refused, a warning shows and the dialog opens again, with the
            // selection already reset.
            if (stored)
                break;
        }
        QMessageBox::warning(this, tr("Créer un Qlmix"), tr("Nom d'Qlmix invalide !"));
    }
    addMix(name);
    m_list->markCurrent(name);
    loadMix(name);
    showStep(0);
    if (dialog.isChecked())
        m_doc->setMixAsDefault(name);
    Q_EMIT mixesEdited();
}

// m_loading stays raised throughout, so nothing below marks an edit. The chosen depth row goes
// back to 0.
void MixViewUI::loadMix(const QString& mix)
{
    m_loading = true;
    m_currentMix = mix;
    m_chosenRow = 0;
    m_ruleNotice->clear();
    m_ruleNotice->hide();
    // Through the link made in setKFile, this makes the mix current in the document before its
    // master values are read.
    Q_EMIT mixActivated(mix);
    if (m_doc) {
        m_masterLevel = m_doc->getMixLevel(mix);
        m_masterPan = m_doc->getMixPan(mix);
        hearMaster();
        m_storedEqualisation = m_doc->getMixMastering(mix);
        // The preview hears the mix's own equalisation.
        m_doc->setMixOnPlay(mix);
        setEquals(m_storedEqualisation);
    }
    // A freshly loaded mix has no pending edits.
    m_saveCheck = false;
    m_loading = false;
    m_tree->viewport()->update();
}

// Selecting the mix already open changes nothing unless the face is Idle. Switching to another mix
// needs pending edits to be settled, or the list goes back to the open mix.
void MixViewUI::itemActivated_slots(const QString& mix)
{
    if (mix.isEmpty())
        return;
    if (mix == m_currentMix && m_face != Idle)
        return;
    if (mix != m_currentMix && !settleEdits()) {
        keepListOnCurrent();
        return;
    }
    m_player->stop();
    loadMix(mix);
    showMixFace();
}

void MixViewUI::editItem(const QString& mix)
{
    // With no name given, the list's current entry is used.
    const QString name = mix.isEmpty() ? m_list->currentName() : mix;
    if (name.isEmpty())
        return;
    if (name != m_currentMix || m_face == Idle) {
        if (name != m_currentMix && !settleEdits()) {
            keepListOnCurrent();
            return;
        }
        m_player->stop();
        loadMix(name);
        m_list->markCurrent(name);
    }
    // A mix already being edited stays on its current step.
    if (m_face != Editing)
        showStep(0);
}

void MixViewUI::editItem()
{
    editItem(QString());
}

void MixViewUI::keepListOnCurrent()
{
    m_list->markCurrent(m_currentMix);
}

void MixViewUI::openMix()
{
    // Leaving the page reset what plays: the mix open comes back as it was
    // left, in the face it was shown in.
    if (m_face == Idle || m_currentMix.isEmpty() || !m_list->contains(m_currentMix))
        return;
    // loadMix resets the depth row to 0, so the page, face and row are saved here and put back.
    const Face face = m_face;
    const int page = m_pages->currentIndex();
    const int row = m_chosenRow;
    loadMix(m_currentMix);
    m_chosenRow = row;
    if (face == Showing) {
        showMixFace();
        return;
    }
    showStep(page);
    if (page == 1) {
        displayItem(m_levelList->item(m_chosenRow));
        refreshMaster();
    }
}

bool MixViewUI::modifyMix(const QString& name)
{
    // Without a name there is nothing to save, which counts as success.
    if (name.isEmpty())
        return true;
    if (!m_doc)
        return false;
    // A mix with no played tracks is refused.
    if (m_doc->getPlayedTracks().isEmpty()) {
        QMessageBox::warning(this, tr("Enregistrer l'Qlmix"), tr("Sélectionnez vos pistes !"));
        return false;
    }
    const bool current = name == m_currentMix;
    if (current) {
        // The working master, which a change of the ticked tracks resets in
        // the document's selection.
        m_doc->setMixLevel(QString(), m_masterLevel);
        m_doc->setMixPan(QString(), m_masterPan);
    }
    if (!m_doc->saveCurrentMix(name)) {
        QMessageBox::critical(this, tr("Enregistrer l'Qlmix"),
                              tr("Erreur : impossible de sauver l'Qlmix !"));
        return false;
    }
    // The equaliser values are stored only for the open mix, and they become what dropEdits
    // returns to.
    if (current) {
        m_doc->setMixMastering(name, m_equalisation);
        m_storedEqualisation = m_equalisation;
    }
    Q_EMIT mixesEdited();
    return true;
}

void MixViewUI::save_slot(const QString& mix)
{
    // A save stops playback first. With an empty list there is nothing to save.
    m_player->stop();
    if (m_list->count() == 0)
        return;
    // A refused save keeps the check: the changes are still pending.
    if (modifyMix(mix.isEmpty() ? m_list->currentName() : mix))
        m_saveCheck = false;
}

void MixViewUI::save_slot()
{
    save_slot(QString());
}

void MixViewUI::saveEqual_slot()
{
    save_slot(QString());
    // Goes back to the idle face unless edits are still pending after the save.
    if (!m_saveCheck)
        initUI();
}

void MixViewUI::saveMix()
{
    // Whether the user kept or dropped the edits, the result is not needed here.
    settleEdits();
}

// Returns true when it is fine to move on: nothing is pending, the mix is no longer listed, or the
// user chose No and the edits were dropped. Yes saves the mix, and false comes back only if that
// save was refused. No is the default button.
bool MixViewUI::settleEdits()
{
    if (!m_saveCheck)
        return true;
    if (!m_list->contains(m_currentMix)) {
        m_saveCheck = false;
        return true;
    }
    const auto answer = QMessageBox::warning(
        this, tr("Enregistrer un Qlmix"),
        tr("Voulez-vous enregistrer ce Qlmix \"%1\" ?").arg(m_currentMix),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        save_slot(m_currentMix);
        return !m_saveCheck;
    }
    dropEdits();
    return true;
}

// Clears the pending flag. If the mix still exists, its stored equalisation goes back into the
// document and the mix is reloaded, keeping the page and depth row. The desk is redrawn where it
// shows.
void MixViewUI::dropEdits()
{
    m_saveCheck = false;
    if (!m_doc || !m_doc->isMix(m_currentMix))
        return;
    m_player->stop();
    m_doc->setMixMastering(m_currentMix, m_storedEqualisation);
    // What is shown is what is stored again.
    const int page = m_pages->currentIndex();
    const int row = m_chosenRow;
    loadMix(m_currentMix);
    m_chosenRow = row;
    if (m_face == Idle)
        return;
    if (m_face == Showing || page == 1) {
        displayItem(m_levelList->item(m_chosenRow));
        refreshMaster();
    }
}

// The name is not used. The result tells the caller whether it may leave the mix.
bool MixViewUI::currentMixChanged(const QString&)
{
    return settleEdits();
}

void MixViewUI::currentMixChanged(const QStringList& list)
{
    // With no direct names, every track the player changed counts as changed by the rules.
    m_tree->currentMixChanged(list);
    // The player chose a valid selection for the one it was given.
    explainRules(list, QStringList());
}

void MixViewUI::documentStatusChanged(const QStringList& names)
{
    // Only edits made by the user in the tree, and not during a load, mark the mix as changed.
    if (m_loading || !m_tree->isUserEditing())
        return;
    setSaveCheck(true);
    QStringList direct;
    const QString edited = m_tree->editedElement();
    if (edited.isEmpty() || !m_doc->isElement(edited))
        return;
    direct.append(edited);
    // The edited element and the tracks it is a parent of were changed directly, so they are left
    // out of the notice.
    for (const QString& track : m_doc->getTrackNames())
        if (m_doc->isParent(edited, track))
            direct.append(track);
    explainRules(names, direct);
}

void MixViewUI::explainRules(const QStringList& changed, const QStringList& direct)
{
    if (!m_doc)
        return;
    QStringList added;
    QStringList removed;
    // Rebuilds the selection as it was before the reported changes: added tracks are taken out and
    // removed ones put back. For example, played A, B, C with changes C (now playing) and D (not
    // playing) gives added C, removed D, and before A, B, D.
    QStringList before = m_doc->getPlayedTracks();
    for (const QString& name : changed) {
        // Names that are not tracks, and tracks changed directly, are skipped.
        if (!m_doc->isTrack(name) || direct.contains(name))
            continue;
        if (m_doc->isPlay(name)) {
            added.append(name);
            before.removeAll(name);
        } else {
            removed.append(name);
            before.append(name);
        }
    }
    // With nothing changed by the rules, the notice is left as it was.
    if (added.isEmpty() && removed.isEmpty())
        return;
    // The rules that the selection without their changes breaks.
    const QStringList rules = KSelectionSolver(*m_doc).violatedRules(before);
    QStringList changes;
    for (const QString& name : std::as_const(added))
        changes.append(tr("« %1 » ajoutée").arg(name));
    for (const QString& name : std::as_const(removed))
        changes.append(tr("« %1 » retirée").arg(name));
    QStringList reasons;
    for (const QString& rule : rules)
        reasons.append(ruleText(rule));
    const QString list = changes.join(QStringLiteral(", "));
    m_ruleNotice->setText(reasons.isEmpty()
                              ? tr("Les règles ont changé la sélection : %1.").arg(list)
                              : tr("Les règles ont changé la sélection : %1 (%2).")
                                    .arg(list, reasons.join(QStringLiteral(", "))));
    m_ruleNotice->show();
}

QString MixViewUI::ruleText(const QString& rule) const
{
    // Implication and exclusion rules use their description when there is one. Groups always use
    // the rule's name.
    const QString description = m_doc->getEltDesc(rule);
    const QString label = description.isEmpty() ? rule : description;
    switch (m_doc->getConstraintType(rule)) {
    case KObjFile::ConstImply:
        return tr("implication « %1 »").arg(label);
    case KObjFile::ConstExclu:
        return tr("exclusion « %1 »").arg(label);
    case KObjFile::ConstGroup:
        return tr("groupe « %1 »").arg(rule);
    default:
        // Any other rule reads as an always-active track when it names a track, or else as its
        // label.
        return m_doc->isTrack(rule) ? tr("piste toujours active « %1 »").arg(rule) : label;
    }
}

void MixViewUI::modifyItem(const QString& mix)
{
    const QString name = mix.isEmpty() ? m_list->currentName() : mix;
    if (name.isEmpty() || !m_doc)
        return;
    DlgSingleInputUI dialog(this);
    dialog.setTitle(tr("Modification d'un Qlmix"));
    dialog.setLabel(tr("Nom du Mix"));
    dialog.setLabelCheckBox(tr("Mettre par défaut"));
    dialog.setEnabledCheckBox(true);
    dialog.setText(name);
    dialog.setChecked(m_list->defaultName() == name);
    QString newName;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        newName = dialog.getText();
        // Keeping the same name is accepted, so only the default setting may change.
        if (newName == name)
            break;
        // An empty or existing name silently opens the dialog again.
        if (newName.isEmpty() || m_doc->getMixNames().contains(newName))
            continue;
        // A name the document cannot store gets a new chance too.
        if (m_doc->renameMix(name, newName))
            break;
    }
    // The default is set under the final name, after any rename.
    if (dialog.isChecked())
        m_doc->setMixAsDefault(newName);
    // A ticked box emits the signal even when the mix was already the default.
    if (newName != name || dialog.isChecked())
        Q_EMIT mixesEdited();
}

void MixViewUI::modifyItem()
{
    modifyItem(QString());
}

void MixViewUI::removeMixWithConfirm(const QString& mix)
{
    const auto answer = QMessageBox::warning(
        this, tr("Effacer un Qlmix"),
        tr("Voulez-vous effacer l'Qlmix ") + QStringLiteral(" \"%1\" ?").arg(mix),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes || !m_doc)
        return;
    const bool wasCurrent = mix == m_currentMix;
    // The list changes only after the document has removed the mix. The confirmation defaults to
    // No.
    if (!m_doc->removeMix(mix))
        return;
    removeMix(mix);
    Q_EMIT mixesEdited();
    if (!wasCurrent)
        return;
    // Nothing is open any more: a later save must not bring the mix back.
    m_currentMix.clear();
    m_saveCheck = false;
    m_player->stop();
    m_face = Idle;
    m_pages->setCurrentIndex(0);
    m_desk->hide();
    m_saveButton->hide();
    m_tree->hide();
    m_prevButton->setEnabled(false);
    m_nextButton->setEnabled(false);
}

// Nothing happens when no mix is selected in the list.
void MixViewUI::removeItem()
{
    if (!m_list->currentName().isEmpty())
        removeMixWithConfirm(m_list->currentName());
}

void MixViewUI::addMixes(const QStringList& mixes)
{
    m_list->addNames(mixes);
}

void MixViewUI::addMix(const QString& mix)
{
    m_list->addName(mix);
}

void MixViewUI::removeMix(const QString& mix)
{
    m_list->removeName(mix);
}

void MixViewUI::renameMix(const QString& oldName, const QString& newName)
{
    m_list->renameName(oldName, newName);
    // Keeps the open mix's name in step with the document's rename.
    if (m_currentMix == oldName)
        m_currentMix = newName;
}

void MixViewUI::printMixAsDefault(const QString& mix)
{
    m_list->setDefaultName(mix);
}

void MixViewUI::resetMix()
{
    // Taken before the list is reset, so the open mix can be found again after the rebuild.
    const QString current = m_currentMix;
    m_list->reset();
    if (!m_doc)
        return;
    addMixes(m_doc->getMixNames());
    printMixAsDefault(m_doc->getDefaultMix());
    if (m_list->contains(current)) {
        m_list->markCurrent(current);
        // Undo or redo changed the document: the mix open shows as it now
        // stands (a hidden page does so when it is shown again).
        if (isVisible())
            openMix();
    } else {
        m_currentMix.clear();
        m_saveCheck = false;
        initUI();
    }
}

void MixViewUI::setKFile(KCtrlFile* document)
{
    // Only links to the previous document are cut, while the view's own links stay. Every per-mix
    // state is then reset, and the face is set to Idle.
    for (const QMetaObject::Connection& connection : std::as_const(m_docConnections))
        disconnect(connection);
    m_docConnections.clear();
    m_doc = document;
    KAudioFilePlayer* player = m_player->getKAFPlayer();
    if (document) {
        // Each link is recorded so the next setKFile can remove it.
        auto keep = [this](QMetaObject::Connection connection) { m_docConnections.append(connection); };
        keep(connect(this, &MixViewUI::mixActivated, document, &KCtrlFile::setCurrentMix));
        keep(connect(m_list, &KListWidget::itemSetAsDefault, document, &KCtrlFile::setMixAsDefault));
        keep(connect(m_list, &KListWidget::itemSetAsDefault, this, &MixViewUI::mixesEdited));
        keep(connect(document, &KCtrlFile::renamedMix, this, &MixViewUI::renameMix));
        // A status change both rebuilds the depth list and checks for user edits.
        keep(connect(document, &KCtrlFile::eltStatusChanged, this, &MixViewUI::setListLevel));
        keep(connect(document, &KCtrlFile::eltStatusChanged, this,
                     &MixViewUI::documentStatusChanged));
        keep(connect(document, &KCtrlFile::mixChanged, this, &MixViewUI::setListLevel));
        keep(connect(document, &KCtrlFile::reloaded, this, &MixViewUI::resetMix));
        keep(connect(document, &KCtrlFile::newDefaultMix, this, &MixViewUI::printMixAsDefault));
        keep(connect(document, &KCtrlFile::mixAdded, this, &MixViewUI::addMix));
        keep(connect(document, &KCtrlFile::mixRemoved, this, &MixViewUI::removeMix));
        keep(connect(player, &KAudioFilePlayer::newStatsView, m_desk, &KSuperUI::updateSliders));
        keep(connect(player, &KAudioFilePlayer::newLoudness, m_desk->getMasterMix(),
                     &KMasterMix::showLoudness));
    }
    m_player->setKFile(document);
    m_desk->setKCtrlFile(document);
    m_tree->setKFile(document);
    m_currentMix.clear();
    m_saveCheck = false;
    m_face = Idle;
    m_ruleNotice->clear();
    m_ruleNotice->hide();
    resetMix();
    if (document)
        setListLevel();
}

void MixViewUI::setListLevel()
{
    // Rows: row 0 is "Toutes les pistes", then each depth adds a separator, a "Niveau n" title and
    // its playing elements. For example, with A and B playing at depth 1 and C at depth 2: 0 all,
    // 1 separator, 2 Niveau 1, 3 A, 4 B, 5 separator, 6 Niveau 2, 7 C.
    m_levelList->clear();
    m_levelRanges.clear();
    m_levelList->addItem(tr("Toutes les pistes"));
    m_levelRanges.append({0, 1});
    if (m_doc) {
        const int depths = m_doc->getTreeDepth();
        for (int d = 0; d < depths; ++d) {
            m_levelList->addItem(QStringLiteral("--------------------- "));
            // A depth's block is extended over the separator that follows it. The ranges in the
            // example are {0,1}, {2,5} and {6,7}.
            if (d > 0)
                m_levelRanges.last().second = m_levelList->count() - 1;
            const int title = m_levelList->count();
            m_levelList->addItem(tr("Niveau ") + QString::number(d + 1));
            for (const QString& name : m_doc->getEltsInNthDepth(d))
                if (m_doc->isPlay(name))
                    m_levelList->addItem(QStringLiteral("    - ") + name);
            m_levelRanges.append({title, m_levelList->count() - 1});
        }
    }
    displayItem(m_levelList->item(0));
}

void MixViewUI::displayItem(QListWidgetItem* item)
{
    if (!item)
        return;
    // The row becomes the chosen row that later calls restore.
    const int row = m_levelList->row(item);
    m_chosenRow = row;
    for (int r = 0; r < m_levelList->count(); ++r)
        setWeight(m_levelList->item(r), false);
    // Row 0, or the first separator, makes only that item bold, and the desk gets the full tree
    // depth, which stands for all tracks.
    if (row <= 1) {
        setWeight(item, true);
        if (m_doc)
            m_desk->setLevel(m_doc->getTreeDepth());
        return;
    }
    // The first block ending at or after the row is used. In the example, row 4 or row 5 bolds
    // rows 2–5 and shows desk level 0, and row 7 gives level 1.
    for (int block = 1; block < m_levelRanges.size(); ++block) {
        const QPair<int, int> range = m_levelRanges[block];
        if (range.second < row)
            continue;
        for (int r = range.first; r <= range.second; ++r)
            setWeight(m_levelList->item(r), true);
        m_desk->setLevel(block - 1);
        return;
    }
}

void MixViewUI::setEquals(const QMap<int, double>& values)
{
    if (!m_equals) {
        // Made on first need and placed on the equaliser page, which is index 2 of the stack.
        m_equals = new MainEqualsUi(3, EqBounds, 1, EqGains, 4, nullptr);
        connect(m_equals, &MainEqualsUi::equalValuesChanged, this, &MixViewUI::getEquals);
        m_pages->widget(2)->layout()->addWidget(m_equals);
    }
    // The equalisation of the mix now open; saving another mix must not
    // carry the previous one's.
    m_equalisation = values;
    const bool loading = m_loading;
    m_loading = true;
    // An empty map shows a flat curve of 0 at each band edge (20, 100, 1000, 20000), while
    // m_equalisation stays empty.
    if (!values.isEmpty()) {
        m_equals->openEqualisationButtons(values);
    } else {
        QMap<int, double> flat;
        for (int hertz : EqBounds)
            flat.insert(hertz, 0.0);
        m_equals->openEqualisationButtons(flat);
    }
    m_loading = loading;
}

void MixViewUI::getEquals()
{
    // Changes echoed from setEquals are ignored.
    if (m_loading)
        return;
    m_equalisation = m_equals->getEqualisationValues();
    // Into the mix at once, so that the preview hears it; a drop of the
    // edits puts the stored equalisation back.
    if (m_doc && !m_currentMix.isEmpty())
        m_doc->setMixMastering(m_currentMix, m_equalisation);
    setSaveCheck(true);
}

void MixViewUI::setPixmapPath(const QString& path)
{
    m_desk->setPixmapPath(path);
}

void MixViewUI::setConstraintsUse(bool use)
{
    m_tree->getKModel()->setConstraintsUse(use);
}

void MixViewUI::setMixRules(bool use)
{
    // The setting is stored and also passed to the desk.
    m_mixRules = use;
    m_desk->setRulesMix(use);
}

void MixViewUI::setSaveCheck(bool check)
{
    m_saveCheck = check;
}

void MixViewUI::setSaveCheck()
{
    if (!m_loading)
        setSaveCheck(true);
}

void MixViewUI::masterPanChanged_slot(double pan)
{
    // The desk showing the working values is no change.
    if (!m_doc || m_loading || std::abs(pan - m_masterPan) < 1e-9)
        return;
    m_masterPan = pan;
    m_doc->setMixPan(QString(), pan);
    hearMaster();
    setSaveCheck(true);
}

void MixViewUI::masterLvlChanged_slot(int level)
{
    // A level equal to the working one is no change.
    if (!m_doc || m_loading || level == m_masterLevel)
        return;
    m_masterLevel = level;
    m_doc->setMixLevel(QString(), level);
    hearMaster();
    setSaveCheck(true);
}
