/*
 * Builds and runs the program's one main window. instance() makes it once and calls initUI, which
 * builds the menus, the main toolbar, the structure page and four empty page holders inside the
 * workspace. buildPage makes the Constraints, Mix-rules, Qlmix and Export panels on first request,
 * from an accessor or from changeViewMenu. Each new panel connects to newKOFile and gets the
 * current document at once. Only createDocument and dropDocument make or delete the document, and
 * newKOFile carries it, or a null before deletion, to every page. followHistory keeps the undo and
 * redo labels and the title's "*" in step with the document's history, while an application-wide
 * event filter queues endGesture.
 */
#include "DiduzuziDizivaZO.h"

#include "ActionManager.h"
#include "ExcluWidget.h"
#include "ExportUI.h"
#include "KCItemDeleg.h"
#include "KCheckableTreeView.h"
#include "KCtrlFile.h"
#include "KDragDropTreeView.h"
#include "KDragTrackList.h"
#include "KDDMenuTV.h"
#include "KDragMenuLV.h"
#include "KOverviewDelegate.h"
#include "KOverviewStore.h"
#include "KToolBar.h"
#include "MiniPlayerUI.h"
#include "MixViewUI.h"
#include "PreMixView.h"
#include "ProjectPropUI.h"
#include "QLXAction.h"
#include "SItemSkinOptions.h"
#include "VantrelParams.h"
#include "WorkSpaceUI.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// makeSplitter fills %1 with a picture name, so "SplitterOver" hovers on :/Img/SplitterOver.
const QString splitterStyle =
    QStringLiteral("QSplitter::handle { background : url(:/Img/Splitter); }"
                   "QSplitter::handle:hover { background: url(:/Img/%1);}");

// Shared by the main toolbar and by every panel toolbar made in makePanelToolBar.
const QString panelToolBarStyle = QStringLiteral(
    " QToolBar { border:0; background : url(:/Img/DWBar); spacing: 3px; } "
    "QToolButton { color: #A0A0A0; max-height : 19px; } "
    "QToolBar::handle { color: green; background: green; } "
    "QToolBar::tab:hover { background-color: yellow; color: yellow; background: yellow; } "
    "QAbstractButton:hover { background: green; } "
    "QToolButton:pressed { background-color: red; color: red; background: red; }");

// Applied to the structure tree only; the trees of pages built later keep their own look.
const QString structureTreeStyle = QStringLiteral(
    " QTreeView { show-decoration-selected: 0; } "
    "QTreeView::branch:has-siblings:!adjoins-item { border-image: url(:/Img/LigneTV) 0; } "
    "QTreeView::branch:has-siblings:adjoins-item { border-image: url(:/Img/NoeudTV) 0; } "
    "QTreeView::branch:!has-children:!has-siblings:adjoins-item { border-image: "
    "url(:/Img/CoudeTV) 0; } "
    "QTreeView::branch:has-children:!has-siblings:closed, "
    "QTreeView::branch:closed:has-children:has-siblings { border-image: none; image: "
    "url(:/Img/CloseTV); } "
    "QTreeView::branch:open:has-children:!has-siblings, "
    "QTreeView::branch:open:has-children:has-siblings  { border-image: none; image: "
    "url(:/Img/OpenTV); }");

// Actions that need an open project.
const int projectActionIds[] = {QLXAction::SaveProject, QLXAction::ExportToQuelmFile,
                                QLXAction::SaveProjectAs, QLXAction::CloseProject};

// An empty page splitter, its style sheet set while it has no children.
QSplitter* makeSplitter(QWidget* parent, const char* hoverPicture)
{
    auto* splitter = new QSplitter(parent);
    splitter->setHandleWidth(6);
    splitter->setStyleSheet(splitterStyle.arg(QLatin1String(hoverPicture)));
    return splitter;
}

// Widgets are added in list order and the sizes go to them in that order. With one widget, as on
// the Mix-rules and Qlmix pages, Qt ignores the second size.
void fillSplitter(QSplitter* splitter, const QList<QWidget*>& widgets, int first, int second)
{
    for (QWidget* widget : widgets)
        splitter->addWidget(widget);
    splitter->setSizes({first, second});
}
} // namespace

// window is set before initUI runs, so a call to instance() made while the window is being built
// returns this same window instead of building a second one.
DiduzuziDizivaZO* DiduzuziDizivaZO::instance()
{
    static DiduzuziDizivaZO* window = nullptr;
    if (!window) {
        window = new DiduzuziDizivaZO;
        window->initUI();
    }
    return window;
}

// The window has no parent. The constructor only settles style and font; everything else waits for
// initUI.
DiduzuziDizivaZO::DiduzuziDizivaZO() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("DiduzuziDizivaZO"));
    setWindowIcon(QIcon(QStringLiteral(":/Img/VantrelIcon")));
    // The program sets Fusion for the whole application at start-up; a
    // window made otherwise (by a test, say) takes it for itself.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
        // QStyleFactory::create hands back a new object; parenting it to the window ties its
        // lifetime to the window.
        style->setParent(this);
        setStyle(style);
    }
    // Children that set no font of their own inherit this 8-point font; buildMenus copies it to
    // the menu bar.
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setWeight(QFont::Normal);
    setFont(font);
}

// Runs once, from instance(). The order matters: m_actions must exist before the toolbars and
// menus take actions from it, and m_params before the title is set.
void DiduzuziDizivaZO::initUI()
{
    setStyleSheet(QStringLiteral("QMainWindow { background-color:#303030;}"));
    // The size the window takes back when it leaves the maximised state.
    resize(1200, 800);
    // The window opens maximised.
    setWindowState(Qt::WindowMaximized);

    m_params = new VantrelParams(this);
    m_actions = new QLXAction(this);
    connect(m_actions, &QLXAction::projectModified, this, &DiduzuziDizivaZO::setUnsavedProject);
    // These two actions appear in no menu or toolbar. Adding them to the window keeps any shortcut
    // they carry working.
    addAction(m_actions->action(QLXAction::UpdateTest));
    addAction(m_actions->action(QLXAction::QtVersion));

    m_workspace = new WorkSpaceUI(this);
    connect(m_workspace, &WorkSpaceUI::dropOnRoot, this, &DiduzuziDizivaZO::dropOnRootTV);
    setCentralWidget(m_workspace);
    m_workspace->hide();

    // Every page is built where it stays. A widget tree moved under a
    // parent with a style sheet is restyled and polished whole, once for
    // every style sheet inside it, so building pages apart and then moving
    // them in costs several times their building.
    QSplitter* structurePage = makeSplitter(m_workspace, "SplitterOverStruct");
    m_trackPanel = new QWidget(structurePage);
    auto* structurePanel = new QWidget(structurePage);
    // The Constraints, Mix-rules, Qlmix and Export pages get their panels
    // when first shown or asked for (buildPage).
    m_constraintsPage = new QWidget(m_workspace);
    m_constraintsPage->setObjectName(QStringLiteral("constraintsPage"));
    // Zero margins let the panel added later by buildPage fill the whole page.
    auto* constraintsGrid = new QGridLayout(m_constraintsPage);
    constraintsGrid->setContentsMargins(0, 0, 0, 0);
    // The Mix-rules and Qlmix pages start as empty splitters; buildPage fills them.
    m_preMixPage = makeSplitter(m_workspace, "SplitterOver");
    m_mixPage = makeSplitter(m_workspace, "SplitterOver");
    m_exportPage = new QWidget(m_workspace);
    auto* exportGrid = new QGridLayout(m_exportPage);
    // Column and row 0 get stretch 0 and index 1 gets 10, so all extra space goes past the cell.
    // The export panel later placed at (0,0) therefore keeps its own size in the top-left corner.
    exportGrid->setColumnStretch(0, 0);
    exportGrid->setColumnStretch(1, 10);
    exportGrid->setRowStretch(0, 0);
    exportGrid->setRowStretch(1, 10);

    const SItemSkinOptions skin = SItemSkinOptions::defaults();
    auto* structureTree = new KDDMenuTV(nullptr, structurePanel, &skin);
    structureTree->setActions(m_actions);
    m_treeView = structureTree;
    m_treeView->setObjectName(QStringLiteral("structureTV"));
    auto* library = new KDragMenuLV(m_trackPanel, &skin);
    library->setActions(m_actions);
    connect(library, &KDragMenuLV::filesDropped, this, &DiduzuziDizivaZO::importFiles);
    m_trackList = library;
    m_trackList->setObjectName(QStringLiteral("trackList"));
    // Both views follow every document change, including the null sent before a document is
    // deleted.
    connect(this, &DiduzuziDizivaZO::newKOFile, m_treeView, &KDragDropTreeView::setKFile);
    connect(this, &DiduzuziDizivaZO::newKOFile, m_trackList, &KDragTrackList::setKFile);

    m_treeView->setStyleSheet(structureTreeStyle);
    m_treeView->setIconSize(QSize(16, 16));
    // Drops on the tree's root go to the same slot as the workspace's dropOnRoot.
    connect(m_treeView, &KDragDropTreeView::dropOnRoot, this, &DiduzuziDizivaZO::dropOnRootTV);

    // Opening or closing a group in one tree does the same in the others.
    connect(m_treeView, &KDragDropTreeView::collapsed, this, &DiduzuziDizivaZO::collapse_slot);
    connect(m_treeView, &KDragDropTreeView::expanded, this, &DiduzuziDizivaZO::expand_slot);
    connect(this, &DiduzuziDizivaZO::collapsed, m_treeView, &KDragDropTreeView::collapse);
    connect(this, &DiduzuziDizivaZO::expanded, m_treeView, &KDragDropTreeView::expand);

    // Parented to the track list, so it is deleted with the list.
    auto* delegate = new KCItemDeleg(m_trackList);
    delegate->setLineColor(QColor(255, 255, 255, 255));
    m_trackList->setItemDelegate(delegate);
    // Track rows show their peak overview; the store makes them as projects
    // open and tracks arrive.
    KOverviewDelegate::install(m_trackList);
    KOverviewDelegate::install(m_treeView);
    // Connected after the two views, so on each newKOFile Qt calls the views first, in connection
    // order, then the store.
    connect(this, &DiduzuziDizivaZO::newKOFile, KOverviewStore::instance(),
            &KOverviewStore::follow);
    connect(m_treeView, &KDragDropTreeView::iconClicked, this,
            &DiduzuziDizivaZO::colorSelection_slot);
    // A click on the tree's icon clears the library's selection through this link.
    connect(m_treeView, &KDragDropTreeView::clearLV, m_trackList, &KDragTrackList::clearSel);

    QToolBar* trackToolBar = makePanelToolBar(
        m_trackPanel, {QLXAction::ImportAudio, QLXAction::DeleteAudio, QLXAction::ModifyAudio},
        QSize(16, 18));

    buildMenus();
    m_mainToolBar = new KToolBar(this);
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_mainToolBar->setWindowTitle(tr("Édition"));
    m_mainToolBar->setIconSize(QSize(16, 16));
    m_mainToolBar->setStyleSheet(panelToolBarStyle);
    m_mainToolBar->setMovable(false);
    m_mainToolBar->addAction(m_actions->action(QLXAction::Undo));
    m_mainToolBar->addAction(m_actions->action(QLXAction::Redo));
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
    // Every event of every object in the application now passes through eventFilter. Only mouse
    // releases and focus losses are acted on there.
    qApp->installEventFilter(this);

    // The caption label goes below the content, not above it.
    fillPanel(m_trackPanel, trackToolBar, m_trackList, tr("Bibliothèque des pistes"));
    QToolBar* structureToolBar = makePanelToolBar(
        structurePanel, {QLXAction::CreateGroup, QLXAction::DeleteGroup, QLXAction::ModifyGroup},
        QSize(20, 18));
    fillPanel(structurePanel, structureToolBar, m_treeView, tr("Structure"));

    // The library starts at 130 pixels and the structure panel at 500.
    fillSplitter(structurePage, {m_trackPanel, structurePanel}, 130, 500);

    // The order of addPage gives the page indices used throughout: 0 structure, 1 constraints, 2
    // mix-rules, 3 Qlmix, 4 export.
    m_workspace->addPage(structurePage);
    m_workspace->addPage(m_constraintsPage);
    m_workspace->addPage(m_preMixPage);
    m_workspace->addPage(m_mixPage);
    m_workspace->addPage(m_exportPage);

    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { color : #A0A0A0; }"));
    // The window opens in the no-project state: pages disabled and project actions off.
    resetToNoProject();
    setWindowTitle(m_params->appTitle());
}

ExcluWidget* DiduzuziDizivaZO::constraintsPanel()
{
    // Each accessor builds its page first, so it does not return a null panel for lack of
    // building.
    buildPage(1);
    return m_constraintsPanel;
}

PreMixView* DiduzuziDizivaZO::preMixView()
{
    buildPage(2);
    return m_preMixView;
}

MixViewUI* DiduzuziDizivaZO::mixView()
{
    buildPage(3);
    return m_mixView;
}

ExportUI* DiduzuziDizivaZO::exportPanel()
{
    buildPage(4);
    return m_exportPanel;
}

ProjectPropUI* DiduzuziDizivaZO::projectProp()
{
    // The project properties live on the Export page, so they are built together with it.
    buildPage(4);
    return m_projectProp;
}

// Does nothing for page 0, for an index outside 1 to 4, or for a page already built. Each branch
// connects to newKOFile before giving the current document, so the panel never misses a later
// change.
void DiduzuziDizivaZO::buildPage(int page)
{
    if (page == 1 && !m_constraintsPanel) {
        m_constraintsPanel = new ExcluWidget(m_constraintsPage);
        m_constraintsPage->layout()->addWidget(m_constraintsPanel);
        connect(this, &DiduzuziDizivaZO::newKOFile, m_constraintsPanel, &ExcluWidget::setKFile);
        // Called even without a document, unlike pages 2 and 3, which give it only when one
        // exists.
        m_constraintsPanel->setKFile(m_document); // fills the tables
    } else if (page == 2 && !m_preMixView) {
        m_preMixView = new PreMixView(nullptr, m_preMixPage);
        wirePreMixView();
        // A language chosen before this page existed is applied now; setLanguage covers the page
        // afterwards.
        if (!m_language.isEmpty())
            m_preMixView->setPixmapPath(m_language);
        KDragDropTreeView* tree = m_preMixView->treeView();
        tree->setHeaderHidden(true);
        tree->setAcceptDrops(false);
        connect(this, &DiduzuziDizivaZO::newKOFile, m_preMixView, &PreMixView::setKFile);
        connect(this, &DiduzuziDizivaZO::newKOFile, tree, &KDragDropTreeView::setKFile);
        fillSplitter(m_preMixPage, {m_preMixView}, 120, 500);
        if (m_document) {
            m_preMixView->setKFile(m_document);
            tree->setKFile(m_document);
        }
        // Run after setKFile, so the copy of the structure tree's open and closed groups acts on a
        // filled tree.
        followTrees(tree, &KDragDropTreeView::collapsed, &KDragDropTreeView::expanded,
                    &KDragDropTreeView::collapse, &KDragDropTreeView::expand);
    } else if (page == 3 && !m_mixView) {
        m_mixView = new MixViewUI(nullptr, nullptr, m_mixPage);
        wireMixView();
        connect(m_params, &VantrelParams::useCnsttSelectionChanged, m_mixView,
                &MixViewUI::setConstraintsUse);
        connect(m_params, &VantrelParams::useCnsttLevelChanged, m_mixView,
                &MixViewUI::setMixRules);
        // The current settings are applied by hand, because the connections above only carry later
        // changes.
        m_mixView->setConstraintsUse(m_params->useCnsttSelection());
        m_mixView->setMixRules(m_params->useCnsttLevel());
        KCheckableTreeView* tree = m_mixView->getKCheckableTV();
        tree->setHeaderHidden(true);
        connect(this, &DiduzuziDizivaZO::newKOFile, m_mixView, &MixViewUI::setKFile);
        connect(this, &DiduzuziDizivaZO::newKOFile, tree, &KCheckableTreeView::setKFile);
        fillSplitter(m_mixPage, {m_mixView}, 100, 700);
        if (m_document) {
            m_mixView->setKFile(m_document);
            tree->setKFile(m_document);
        }
        followTrees(tree, &KCheckableTreeView::collapsed, &KCheckableTreeView::expanded,
                    &KCheckableTreeView::collapse, &KCheckableTreeView::expand);
        // A project UI enabled before this page existed never reached this view through
        // enableProjectUI, so the view is initialised here.
        if (m_document && m_workspace->isEnabled())
            m_mixView->initUI();
    } else if (page == 4 && !m_exportPanel) {
        m_exportPanel = new ExportUI(m_exportPage);
        connect(m_exportPanel, &ExportUI::exported, this, &DiduzuziDizivaZO::export_slot);
        // The page's layout is the QGridLayout made in initUI.
        static_cast<QGridLayout*>(m_exportPage->layout())->addWidget(m_exportPanel, 0, 0);
        m_exportPanel->setKFile(m_document); // it follows newKOFile from now on
        buildProjectProp();
        // init runs even without a document; setMediaSong follows only when there is one.
        m_projectProp->init();
        if (m_document)
            m_projectProp->setMediaSong(m_document);
    }
}

// Shared by the Mix-rules tree (KDragDropTreeView) and the Qlmix tree (KCheckableTreeView), which
// differ only in their member-pointer types.
template <typename Tree>
void DiduzuziDizivaZO::followTrees(Tree* tree, void (Tree::*collapsedSignal)(const QString&),
                                   void (Tree::*expandedSignal)(const QString&),
                                   void (Tree::*collapseSlot)(const QString&),
                                   void (Tree::*expandSlot)(const QString&))
{
    // A tree made after the project was opened starts as the structure
    // tree stands, then follows the others.
    if (m_document) {
        // Example: if the structure tree has group A closed and group B open, the new tree expands
        // all, then closes A.
        tree->expandAll();
        for (const QString& group : m_treeView->collapsedGroups())
            (tree->*collapseSlot)(group);
    }
    // Connected only after the copy above, so its collapses are not relayed through this window to
    // the other trees.
    connect(tree, collapsedSignal, this, &DiduzuziDizivaZO::collapse_slot);
    connect(tree, expandedSignal, this, &DiduzuziDizivaZO::expand_slot);
    connect(this, &DiduzuziDizivaZO::collapsed, tree, collapseSlot);
    connect(this, &DiduzuziDizivaZO::expanded, tree, expandSlot);
}

QToolBar* DiduzuziDizivaZO::makePanelToolBar(QWidget* panel, const QList<int>& ids,
                                             const QSize& iconSize)
{
    auto* toolBar = new KToolBar(panel);
    // The QActions are the shared ones from m_actions, so a button and its menu entry share
    // enabled and checked state.
    for (int id : ids)
        toolBar->addAction(m_actions->action(id));
    toolBar->setIconSize(iconSize);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setStyleSheet(panelToolBarStyle);
    return toolBar;
}

void DiduzuziDizivaZO::fillPanel(QWidget* panel, QToolBar* toolBar, QWidget* content,
                                 const QString& caption)
{
    auto* label = new QLabel(caption, panel);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont captionFont(QStringLiteral("Tahoma"), 14);
    captionFont.setWeight(QFont::Normal);
    label->setFont(captionFont);
    label->setStyleSheet(QStringLiteral(
        " QLabel { color : #FF9900; min-height : 45px; background : url(:/Img/LabelBar); }"));

    // Passing panel installs the layout on it, so panel must not have a layout yet.
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(content);
    layout->addWidget(label);
}

void DiduzuziDizivaZO::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setFont(font());
    bar->setStyleSheet(QStringLiteral("QMenuBar { min-height:19px; background : url(:/Img/MenuBar); }"
                                      "QMenuBar::item{ background : url(:/Img/MenuBarBtn); }"));
    // -1 stands for a separator.
    auto fill = [this](QMenu* menu, const QList<int>& ids) {
        for (int id : ids) {
            // Any negative id is a separator, not just -1.
            if (id < 0)
                menu->addSeparator();
            else
                menu->addAction(m_actions->action(id));
        }
    };
    using A = QLXAction;
    fill(bar->addMenu(tr("Fichier")), {A::NewProject, A::OpenProject, -1, A::CloseProject, -1,
                                       A::SaveProject, A::SaveProjectAs, -1, A::Quit});
    // The Édition, Projet and Affichage menus are kept because setProjectUIEnabled switches the
    // last two, and accessors expose all three.
    m_editMenu = bar->addMenu(tr("Édition"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    fill(m_editMenu, {A::Undo, A::Redo});
    m_projectMenu = bar->addMenu(tr("Projet"));
    fill(m_projectMenu, {A::ImportAudio, -1, A::CreateGroup, -1, A::CreateExclu, A::CreateImply,
                         -1, A::CreateRule, -1, A::CreateMix, -1, A::ExportToQuelmFile});
    m_viewMenu = bar->addMenu(tr("Affichage"));
    fill(m_viewMenu, {A::ViewTabGroups, A::ViewTabConstraints, A::ViewTabMix, A::ViewTabQlMix,
                      A::ViewTabExport});
    fill(bar->addMenu(tr("Outils")), {A::Parameters, A::OptionsQlmix, A::OptionsConv});
    fill(bar->addMenu(QStringLiteral("?")),
         {A::Update, -1, A::Help, A::Forums, -1, A::BugReport, A::WebSite, A::About});
}

void DiduzuziDizivaZO::setLanguage(const QString& code)
{
    // Kept so that a Mix-rules page built later receives it in buildPage.
    m_language = code;
    if (m_preMixView)
        m_preMixView->setPixmapPath(code);
}

void DiduzuziDizivaZO::createDocument()
{
    // Drops the old document first, so the pages let go of it before the new one arrives.
    dropDocument();
    m_document = new KCtrlFile(this);
    // Connected before the emit and before followHistory, so no history change of the new document
    // is missed.
    connect(m_document, &KCtrlFile::historyChanged, this, &DiduzuziDizivaZO::followHistory);
    Q_EMIT newKOFile(m_document);
    followHistory();
}

void DiduzuziDizivaZO::dropDocument()
{
    // Nothing to do without a document, so a second call does nothing.
    if (!m_document)
        return;
    // Every page lets go of the document before it goes.
    Q_EMIT newKOFile(nullptr);
    delete m_document;
    m_document = nullptr;
    // With no document, undo and redo are disabled with their plain labels. m_saved is left as it
    // was, since that step needs a document.
    followHistory();
}

void DiduzuziDizivaZO::refreshAfterLoad()
{
    // The views built later are refreshed only if they already exist; the structure tree and
    // library are always refreshed.
    m_trackList->synchronize();
    m_trackList->viewport()->update();
    if (m_mixView) {
        KCheckableTreeView* checkTree = m_mixView->getKCheckableTV();
        checkTree->viewport()->update();
        checkTree->expandAll();
    }
    m_treeView->viewport()->update();
    m_treeView->expandAll();
    if (m_preMixView) {
        KDragDropTreeView* preMixTree = m_preMixView->treeView();
        preMixTree->viewport()->update();
        preMixTree->expandAll();
    }
    loadConstraintsAndProperties();
    enableProjectUI();
    // Given the document again after the constraints and properties are loaded and the UI is
    // enabled.
    if (m_preMixView)
        m_preMixView->setKFile(m_document);
}

// Covers the workspace, the four actions of projectActionIds and two menus. Undo and redo are left
// to followHistory.
void DiduzuziDizivaZO::setProjectUIEnabled(bool enabled)
{
    m_workspace->setEnabled(enabled);
    for (int id : projectActionIds)
        m_actions->action(id)->setEnabled(enabled);
    m_viewMenu->setEnabled(enabled);
    m_projectMenu->setEnabled(enabled);
}

// Leaves the document itself alone; dropDocument deals with it.
void DiduzuziDizivaZO::resetToNoProject()
{
    m_trackList->clear();
    // Returns to the structure page, index 0.
    m_workspace->selectTab(0);
    clearConstraintsAndProperties();
    setProjectUIEnabled(false);
    setWindowTitle(m_params->appTitle());
}

void DiduzuziDizivaZO::enableProjectUI()
{
    setProjectUIEnabled(true);
    if (m_mixView)
        m_mixView->initUI();
}

// Example: path "/a/Demo.v2.ext" not saved gives "Demo.v2* - " followed by the application title;
// completeBaseName drops only the last suffix.
void DiduzuziDizivaZO::updateTitle(bool saved)
{
    QString name = m_projectPath.isEmpty() ? tr("[Sans Titre]")
                                           : QFileInfo(m_projectPath).completeBaseName();
    if (!saved)
        name += QLatin1Char('*');
    setWindowTitle(name + QStringLiteral(" - ") + m_params->appTitle());
}

void DiduzuziDizivaZO::setSavedProject(bool saved)
{
    // Keeps the document's saved point in step with m_saved. Otherwise followHistory, which flips
    // m_saved whenever the two differ, would undo this setting.
    if (m_document) {
        if (saved)
            m_document->markSaved();
        else
            m_document->forgetSavedPoint();
    }
    m_saved = saved;
    updateTitle(saved);
}

void DiduzuziDizivaZO::followHistory()
{
    QAction* undo = m_actions->action(QLXAction::Undo);
    QAction* redo = m_actions->action(QLXAction::Redo);
    const bool canUndo = m_document && m_document->canUndo();
    const bool canRedo = m_document && m_document->canRedo();
    undo->setEnabled(canUndo);
    redo->setEnabled(canRedo);
    // Example: a last edit named "Déplacer" gives "Annuler : Déplacer". Without it, the text comes
    // from QLXAction's translation context, matching the action's own label.
    undo->setText(canUndo ? tr("Annuler : %1").arg(m_document->undoText())
                          : QLXAction::tr("Annuler"));
    redo->setText(canRedo ? tr("Rétablir : %1").arg(m_document->redoText())
                          : QLXAction::tr("Rétablir"));
    // Example: a saved project is edited, so isAtSavedPoint becomes false, m_saved becomes false
    // and the title gains "*". An undo back to the saved point removes the star again.
    if (m_document && m_document->isAtSavedPoint() != m_saved) {
        m_saved = !m_saved;
        updateTitle(m_saved);
    }
}

void DiduzuziDizivaZO::stopPlayers()
{
    // Only players of pages already built are stopped.
    if (m_preMixView)
        m_preMixView->miniPlayer()->stop();
    if (m_mixView)
        m_mixView->getMiniPlayer()->stop();
}

void DiduzuziDizivaZO::undoEdit()
{
    restoreEdit(true);
}

void DiduzuziDizivaZO::redoEdit()
{
    restoreEdit(false);
}

void DiduzuziDizivaZO::restoreEdit(bool undo)
{
    // Without a document there is nothing to step, and no status message is shown.
    if (!m_document)
        return;
    stopPlayers();
    // Any gesture still open is closed before the step, as the queued call in eventFilter would
    // have done later.
    m_document->endGesture();
    // Snapshot of the six fixed properties plus the other media infos, compared before and after
    // the step.
    auto properties = [this] {
        return QStringList{m_document->getTitle(), m_document->getAuthor(),
                           m_document->getAlbum(), m_document->getCopyright(),
                           m_document->getStyle(), QString::number(m_document->getYear())} +
               m_document->getOtherMediaInfos();
    };
    const QStringList before = properties();
    // A failed or impossible step returns here, without refreshing the views or showing a status.
    if (!(undo ? m_document->undo() : m_document->redo()))
        return;
    // What the views do not take from reloaded(). The properties page keeps
    // what the author typed unless the step put other properties back.
    m_trackList->synchronize();
    if (m_constraintsPanel)
        m_constraintsPanel->fillTables(m_document);
    if (m_projectProp && properties() != before)
        m_projectProp->setMediaSong(m_document);
    // After an undo, the step just undone is the one redo now names; after a redo, the one undo
    // names.
    showStatus(undo ? tr("Annulé : %1").arg(m_document->redoText())
                    : tr("Rétabli : %1").arg(m_document->undoText()));
}

bool DiduzuziDizivaZO::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // m_gestureEndQueued keeps at most one queued call pending, however many events arrive before
    // it runs.
    if ((type == QEvent::MouseButtonRelease || type == QEvent::FocusOut) && m_document &&
        !m_gestureEndQueued) {
        // After the widget has handled the event, which may still edit.
        m_gestureEndQueued = true;
        // The queued call runs after the current event is fully handled. It checks m_document
        // again because the document may be dropped in between.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_gestureEndQueued = false;
                if (m_document)
                    m_document->endGesture();
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void DiduzuziDizivaZO::setUnsavedProject()
{
    // Comes from QLXAction::projectModified. It marks the title only and leaves the document's
    // saved point untouched.
    m_saved = false;
    updateTitle(false);
}

void DiduzuziDizivaZO::selectPage(int page)
{
    m_workspace->selectTab(page);
    // Selecting the tab already current changes nothing, but its action,
    // just toggled by the user, must stay checked.
    checkTabAction(m_workspace->shownPage());
}

int DiduzuziDizivaZO::currentPage() const
{
    return m_workspace->shownPage();
}

void DiduzuziDizivaZO::changeViewIntermed(int index)
{
    // leaveMixPage may refuse, for instance when the open mix's edits are not settled; the shown
    // page then stays as it is.
    if (!leaveMixPage(index))
        return;
    changeViewMenu(index);
}

void DiduzuziDizivaZO::changeViewMenu(int index)
{
    // Built first so that the desk connections and the export refresh below find the page's panel.
    buildPage(index);
    leavePreMixPage();
    // Looking at another page changes nothing in the project: the saved
    // state stays as it is (the pages mark it themselves when they edit).
    if (m_document)
        m_document->resetEltsStatus();
    connectPreMixDesk(index);
    connectMixDesk(index);
    refreshExportPage(index);
    checkTabAction(index);
    m_workspace->showPage(index);
}

// Exactly the action of the page given is checked. A page outside 0 to 4 leaves all five
// unchecked.
void DiduzuziDizivaZO::checkTabAction(int page)
{
    for (int k = 0; k < 5; ++k)
        m_actions->tabAction(k)->setChecked(k == page);
}

void DiduzuziDizivaZO::showStatus(const QString& text)
{
    // The message clears itself after 8000 ms.
    statusBar()->showMessage(text, 8000);
}

void DiduzuziDizivaZO::showNotAvailable()
{
    showStatus(tr("Cette fonction n'est pas encore disponible."));
}

void DiduzuziDizivaZO::beforeClosing()
{
}

void DiduzuziDizivaZO::listView_visibilityChanged(bool b)
{
    // Mirrors the track list's visibility in its view action's check mark.
    m_actions->action(QLXAction::ViewTrackList)->setChecked(b);
}

void DiduzuziDizivaZO::eltProp_visibilityChanged(bool b)
{
    m_actions->action(QLXAction::ViewTabProp)->setChecked(b);
}

void DiduzuziDizivaZO::collapse_slot(QString element)
{
    // Relays one tree's change to every tree connected to collapsed, including the one that sent
    // it.
    Q_EMIT collapsed(element);
}

void DiduzuziDizivaZO::expand_slot(QString element)
{
    Q_EMIT expanded(element);
}
