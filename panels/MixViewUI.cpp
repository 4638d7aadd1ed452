#include "MixViewUI.h"

#include "DlgSingleInputUI.h"
#include "KAudioFilePlayer.h"
#include "KCheckMixTV.h"
#include "KCheckableTreeModel.h"
#include "KCtrlFile.h"
#include "KListWidget.h"
#include "KSuperUI.h"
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
    button->setMaximumWidth(110);
    button->setStyleSheet(QLatin1String(ButtonStyle));
    return button;
}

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
    m_list = new KListWidget(this);
    m_tree = new KCheckMixTV(document, this);
    m_player = new MiniPlayerUI(document, this);
    m_player->setActiveObject(this);
    m_desk = new KSuperUI(document, 186, KVirtualUI::MixMode, this);

    m_levelList = new QListWidget(this);
    m_levelList->setObjectName(QStringLiteral("levelList"));
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_levelList);
    splitter->addWidget(m_desk);
    splitter->setSizes({120, 500});
    splitter->setHandleWidth(6);
    splitter->setStyleSheet(QLatin1String(SplitterStyle));
    auto* eqPage = new QWidget(this);
    auto* eqLayout = new QVBoxLayout(eqPage);
    eqLayout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_tree);
    m_pages->addWidget(splitter);
    m_pages->addWidget(eqPage);

    m_stepLabel = new QLabel(this);
    m_stepLabel->setObjectName(QStringLiteral("stepLabel"));
    m_stepLabel->setStyleSheet(QLatin1String(LabelStyle));
    m_createButton = makeButton(tr("Créer un Qlmix ..."), QStringLiteral("createButton"), this);
    m_nextButton = makeButton(tr("Suivant >>"), QStringLiteral("nextButton"), this);
    m_prevButton = makeButton(tr("<< Précédent"), QStringLiteral("previousButton"), this);
    m_saveButton = makeButton(tr("Enregistrer"), QStringLiteral("saveButton"), this);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 18));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setStyleSheet(QLatin1String(ToolBarStyle));
    QAction* create =
        m_toolBar->addAction(QIcon(QStringLiteral(":/Img/AddAudio")), tr("Créer un Qlmix"));
    QAction* modify = m_toolBar->addAction(QIcon(QStringLiteral(":/Img/Customize")), tr("Modifier"));
    QAction* save = m_toolBar->addAction(QIcon(QStringLiteral(":/Img/Save")), tr("Enregistrer"));
    QAction* remove =
        m_toolBar->addAction(QIcon(QStringLiteral(":/Img/DeleteAudio")), tr("Supprimer "));

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_toolBar);
    left->addWidget(m_list, 1);
    left->addWidget(m_player);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_createButton);
    buttons->addStretch(1);
    buttons->addWidget(m_prevButton);
    buttons->addWidget(m_nextButton);
    buttons->addWidget(m_saveButton);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_stepLabel);
    right->addWidget(m_pages, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    m_list->setMaximumWidth(260);
    m_toolBar->setMaximumWidth(260);

    KAudioFilePlayer* player = m_player->getKAFPlayer();
    connect(m_list, &KListWidget::itemDeleted, this, &MixViewUI::removeMixWithConfirm);
    connect(m_list, &KListWidget::itemSelected, this, &MixViewUI::itemActivated_slots);
    connect(m_list, &KListWidget::itemModified, this,
            qOverload<const QString&>(&MixViewUI::modifyItem));
    connect(m_list, &KListWidget::itemCreated, this, &MixViewUI::triggerCreate);
    connect(m_levelList, &QListWidget::itemClicked, this, &MixViewUI::displayItem);
    connect(m_player, &MiniPlayerUI::muted, m_desk, &KSuperUI::allMute);
    connect(m_desk, &KSuperUI::mutedState, m_player, &MiniPlayerUI::muteChange);
    connect(m_desk, &KSuperUI::changedMix, this, qOverload<>(&MixViewUI::setSaveCheck));
    connect(player, &KAudioFilePlayer::changedEltStatus, this,
            qOverload<const QStringList&>(&MixViewUI::currentMixChanged));
    connect(m_desk, &KSuperUI::masterPanChanged, this, &MixViewUI::masterPanChanged_slot);
    connect(m_desk, &KSuperUI::masterLvlChanged, this, &MixViewUI::masterLvlChanged_slot);
    connect(player, &KAudioFilePlayer::constraintsUsingChanged, m_tree->getKModel(),
            &KCheckableTreeModel::setConstraintsUse);
    connect(create, &QAction::triggered, this, &MixViewUI::triggerCreate);
    connect(modify, &QAction::triggered, this, qOverload<>(&MixViewUI::modifyItem));
    connect(save, &QAction::triggered, this, qOverload<>(&MixViewUI::save_slot));
    connect(remove, &QAction::triggered, this, &MixViewUI::removeItem);
    connect(m_createButton, &QPushButton::released, this, &MixViewUI::triggerCreate);
    connect(m_nextButton, &QPushButton::released, this, &MixViewUI::nextPage);
    connect(m_prevButton, &QPushButton::released, this, &MixViewUI::previousPage);
    connect(m_saveButton, &QPushButton::released, this, &MixViewUI::saveEqual_slot);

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
    if (m_createAction)
        m_createAction->trigger();
    else
        createMix();
}

bool MixViewUI::isActive()
{
    return m_createButton->isHidden();
}

void MixViewUI::initUI()
{
    m_pages->setCurrentIndex(0);
    m_tree->hide();
    m_desk->hide();
    m_nextButton->hide();
    m_prevButton->hide();
    m_saveButton->hide();
    m_createButton->show();
    m_stepLabel->setText(tr("  Créez ou sélectionnez un Qlmix"));
}

void MixViewUI::showStep(int page)
{
    static const char* const labels[] = {
        QT_TR_NOOP("  Etape 1 : Sélection des pistes"),
        QT_TR_NOOP("  Etape 2 : Mixage des pistes"),
        QT_TR_NOOP("  Etape 3 : Egalisation des pistes"),
    };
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

void MixViewUI::refreshMaster(const QString& mix)
{
    if (m_doc)
        m_desk->updateMasterInfo(m_doc->getMixPan(mix), m_doc->getMixLevel(mix));
}

void MixViewUI::actionImpossible()
{
    QMessageBox::information(this, tr("Action impossible"), QString());
}

void MixViewUI::nextPage()
{
    m_player->stop();
    const int page = m_pages->currentIndex();
    if (page >= 2) {
        actionImpossible();
        return;
    }
    if (page == 0) {
        showStep(1);
        displayItem(m_levelList->item(m_chosenRow));
        refreshMaster(m_currentMix);
        return;
    }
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
    if (page == 2) {
        displayItem(m_levelList->item(m_chosenRow));
        refreshMaster(m_currentMix);
    }
}

void MixViewUI::createMix()
{
    if (!m_doc)
        return;
    // The mix being left may hold changes: offer to keep them first.
    if (m_saveCheck)
        saveMix();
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
            m_doc->resetElementsStatus();
            m_doc->resetSoloMute();
            // The document refuses names it cannot store ("<", ">").
            if (m_doc->saveCurrentMix(name))
                break;
        }
        QMessageBox::warning(this, tr("Créer un Qlmix"), tr("Nom d'Qlmix invalide !"));
    }
    m_saveCheck = false;
    m_currentMix = name;
    showStep(0);
    addMix(name);
    m_list->selectName(name);
    if (dialog.isChecked())
        m_doc->setMixAsDefault(name);
}

void MixViewUI::itemActivated_slots(const QString& mix)
{
    if (mix.isEmpty())
        return;
    if (m_saveCheck)
        saveMix();
    const int page = m_pages->currentIndex();
    showStep(page);
    if (page != 0)
        refreshMaster(m_list->currentName());
    m_currentMix = mix;
    m_chosenRow = 0;
    Q_EMIT mixActivated(mix);
    // Taking the mix's tracks is no change of the mix.
    m_saveCheck = false;
    if (m_doc)
        setEquals(m_doc->getMixMastering(mix));
    if (page != 0)
        displayItem(m_levelList->item(0));
    m_tree->viewport()->update();
}

void MixViewUI::openMix()
{
    if (m_list->count() > 0 && !m_list->currentName().isEmpty())
        itemActivated_slots(m_list->currentName());
}

bool MixViewUI::modifyMix(const QString& name)
{
    if (name.isEmpty())
        return true;
    if (!m_doc)
        return false;
    if (m_doc->getPlayedTracks().isEmpty()) {
        QMessageBox::warning(this, tr("Enregistrer l'Qlmix"), tr("Sélectionnez vos pistes !"));
        return false;
    }
    if (!m_doc->saveCurrentMix(name)) {
        QMessageBox::critical(this, tr("Enregistrer l'Qlmix"),
                              tr("Erreur : impossible de sauver l'Qlmix !"));
        return false;
    }
    if (name == m_currentMix)
        m_doc->setMixMastering(name, m_equalisation);
    return true;
}

void MixViewUI::save_slot(const QString& mix)
{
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
    if (!m_saveCheck)
        initUI();
}

void MixViewUI::saveMix()
{
    if (!m_list->contains(m_currentMix))
        return;
    const auto answer = QMessageBox::warning(
        this, tr("Enregistrer un Qlmix"),
        tr("Voulez-vous enregistrer cet Qlmix") + QStringLiteral(" \"%1\"?").arg(m_currentMix),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        save_slot(m_currentMix);
}

bool MixViewUI::currentMixChanged(const QString&)
{
    if (m_saveCheck)
        saveMix();
    m_saveCheck = false;
    return true;
}

void MixViewUI::currentMixChanged(const QStringList& list)
{
    m_tree->currentMixChanged(list);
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
        if (newName == name)
            break;
        if (newName.isEmpty() || m_doc->getMixNames().contains(newName))
            continue;
        // A name the document cannot store gets a new chance too.
        if (m_doc->renameMix(name, newName))
            break;
    }
    if (dialog.isChecked())
        m_doc->setMixAsDefault(newName);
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
    if (!m_doc->removeMix(mix))
        return;
    removeMix(mix);
    if (!wasCurrent)
        return;
    // Nothing is open any more: a later save must not bring the mix back.
    m_currentMix.clear();
    m_saveCheck = false;
    m_player->stop();
    m_pages->setCurrentIndex(0);
    m_desk->hide();
    m_saveButton->hide();
    m_tree->hide();
    m_prevButton->setEnabled(false);
    m_nextButton->setEnabled(false);
}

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
    if (m_currentMix == oldName)
        m_currentMix = newName;
}

void MixViewUI::printMixAsDefault(const QString& mix)
{
    m_list->setDefaultName(mix);
}

void MixViewUI::resetMix()
{
    const QString current = m_currentMix;
    m_list->reset();
    if (!m_doc)
        return;
    addMixes(m_doc->getMixNames());
    printMixAsDefault(m_doc->getDefaultMix());
    if (m_list->contains(current)) {
        m_list->markCurrent(current);
    } else {
        m_currentMix.clear();
        m_saveCheck = false;
        initUI();
    }
}

void MixViewUI::setKFile(KCtrlFile* document)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_docConnections))
        disconnect(connection);
    m_docConnections.clear();
    m_doc = document;
    KAudioFilePlayer* player = m_player->getKAFPlayer();
    if (document) {
        auto keep = [this](QMetaObject::Connection connection) { m_docConnections.append(connection); };
        keep(connect(this, &MixViewUI::mixActivated, document, &KCtrlFile::setCurrentMix));
        keep(connect(m_list, &KListWidget::itemSetAsDefault, document, &KCtrlFile::setMixAsDefault));
        keep(connect(document, &KCtrlFile::renamedMix, this, &MixViewUI::renameMix));
        keep(connect(document, &KCtrlFile::eltStatusChanged, this, &MixViewUI::setListLevel));
        keep(connect(document, &KCtrlFile::eltStatusChanged, this,
                     qOverload<>(&MixViewUI::setSaveCheck)));
        keep(connect(document, &KCtrlFile::mixChanged, this, &MixViewUI::setListLevel));
        keep(connect(document, &KCtrlFile::reloaded, this, &MixViewUI::resetMix));
        keep(connect(document, &KCtrlFile::newDefaultMix, this, &MixViewUI::printMixAsDefault));
        keep(connect(document, &KCtrlFile::mixAdded, this, &MixViewUI::addMix));
        keep(connect(document, &KCtrlFile::mixRemoved, this, &MixViewUI::removeMix));
        keep(connect(player, &KAudioFilePlayer::newStatsView, m_desk, &KSuperUI::updateSliders));
    }
    player->setKFile(document);
    m_desk->setKCtrlFile(document);
    m_tree->setKFile(document);
    m_currentMix.clear();
    m_saveCheck = false;
    resetMix();
    if (document)
        setListLevel();
}

void MixViewUI::setListLevel()
{
    m_levelList->clear();
    m_levelRanges.clear();
    m_levelList->addItem(tr("Toutes les pistes"));
    m_levelRanges.append({0, 1});
    if (m_doc) {
        const int depths = m_doc->getTreeDepth();
        for (int d = 0; d < depths; ++d) {
            m_levelList->addItem(QStringLiteral("--------------------- "));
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
    const int row = m_levelList->row(item);
    m_chosenRow = row;
    for (int r = 0; r < m_levelList->count(); ++r)
        setWeight(m_levelList->item(r), false);
    if (row <= 1) {
        setWeight(item, true);
        if (m_doc)
            m_desk->setLevel(m_doc->getTreeDepth());
        return;
    }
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
        m_equals = new MainEqualsUi(3, EqBounds, 1, EqGains, 4, nullptr);
        connect(m_equals, &MainEqualsUi::equalValuesChanged, this, &MixViewUI::getEquals);
        m_pages->widget(2)->layout()->addWidget(m_equals);
    }
    // The equalisation of the mix now open; saving another mix must not
    // carry the previous one's.
    m_equalisation = values;
    if (!values.isEmpty()) {
        m_equals->openEqualisationButtons(values);
        return;
    }
    QMap<int, double> flat;
    for (int hertz : EqBounds)
        flat.insert(hertz, 0.0);
    m_equals->openEqualisationButtons(flat);
}

void MixViewUI::getEquals()
{
    m_equalisation = m_equals->getEqualisationValues();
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
    m_mixRules = use;
    m_desk->setRulesMix(use);
}

void MixViewUI::setSaveCheck(bool check)
{
    m_saveCheck = check;
}

void MixViewUI::setSaveCheck()
{
    setSaveCheck(true);
}

void MixViewUI::masterPanChanged_slot(double pan)
{
    if (m_doc)
        m_doc->setMixPan(QString(), pan);
}

void MixViewUI::masterLvlChanged_slot(int level)
{
    if (m_doc)
        m_doc->setMixLevel(QString(), level);
}
