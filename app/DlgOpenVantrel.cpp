/*
 * Keeps at most one start dialog, tracked by a static QPointer. open closes any previous one,
 * builds a new one, runs it modally with exec, and deletes it afterwards unless closeInstance or a
 * later open has already taken it over. The constructor places widgets at fixed coordinates over a
 * background pixmap chosen by language. On the left is a grid of entries; on the right is a
 * scrollable grid of recent projects read as title/path pairs. Clicks are forwarded to the main
 * window, either directly or by triggering one of its actions by id.
 */
#include "DlgOpenVantrel.h"

#include "DiduzuziDizivaZO.h"
#include "KUrlLabel.h"
#include "QLXAction.h"
#include "VantrelParams.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

// Being a QPointer, it becomes null when the dialog is destroyed, so instance() never hands back a
// deleted dialog.
QPointer<DlgOpenVantrel> DlgOpenVantrel::s_instance;

namespace {
// Icons are scaled to fit 22×22 keeping their aspect ratio, and each label is fixed to that size.
const QSize iconSize(22, 22);
const QString linkStyle = QStringLiteral("KUrlLabel { color: #E0E0E0; } KUrlLabel:hover { color: "
                                         "#FF9900; text-decoration: underline; }");

QLabel* iconLabel(const QString& resource)
{
    auto* label = new QLabel;
    label->setPixmap(
        QPixmap(resource).scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setFixedSize(iconSize);
    return label;
}

// Triggers the main window's action with this id, so that action's own handler does the work.
void triggerAction(int id)
{
    DiduzuziDizivaZO::instance()->actions()->action(id)->trigger();
}
} // namespace

void DlgOpenVantrel::open(QWidget* parent)
{
    // Closing first keeps the count of instances at one.
    closeInstance();
    auto* dialog = new DlgOpenVantrel(parent);
    s_instance = dialog;
    // exec() shows it, modal; shown before, it would stay modeless.
    dialog->exec();
    // Closed by the user: nothing else will delete it.
    if (s_instance == dialog) {
        s_instance = nullptr;
        dialog->deleteLater();
    }
}

void DlgOpenVantrel::closeInstance()
{
    if (!s_instance)
        return;
    DlgOpenVantrel* dialog = s_instance;
    s_instance = nullptr;
    // done(0) ends a running exec loop with result 0; close then hides it.
    dialog->done(0);
    dialog->close();
    // Later: the dialog may be the one whose click led here.
    dialog->deleteLater();
}

DlgOpenVantrel* DlgOpenVantrel::instance()
{
    return s_instance;
}

DlgOpenVantrel::DlgOpenVantrel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgOpenVantrel"));
    setWindowTitle(DiduzuziDizivaZO::instance()->params()->appTitle());
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    const QString language = DiduzuziDizivaZO::instance()->language();
    // The language is appended to the resource name, e.g. "en" gives ":/Window/OpenProen"; without
    // such a resource the plain one is used.
    QPixmap background(QStringLiteral(":/Window/OpenPro") + language);
    if (background.isNull())
        background = QPixmap(QStringLiteral(":/Window/OpenPro"));
    if (!background.isNull()) {
        QPalette pal = palette();
        // The brush is set for all three colour groups, so the image stays when the dialog is
        // inactive or disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setBrush(group, backgroundRole(), QBrush(background));
        setPalette(pal);
        setAutoFillBackground(true);
        // The dialog takes the pixmap's size, and the geometries below are absolute positions on
        // it.
        setFixedSize(background.size());
    } else {
        resize(600, 400);
    }
    setStyleSheet(linkStyle);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setPixmap(QPixmap(QStringLiteral(":/Img/TransLogo")));
    // The logo is 200 px wide and starts at width − 220, leaving 20 px on the right, the same as
    // its top offset.
    logo->setGeometry(width() - 220, 20, 200, 60);

    // Left well: new project, look for a project, news and documentation.
    auto* start = new QWidget(this);
    start->setGeometry(32, 156, 236, 188);
    auto* startGrid = new QGridLayout(start);
    startGrid->setContentsMargins(0, 0, 0, 0);
    startGrid->setColumnStretch(1, 1);
    KUrlLabel* newEntry = addEntry(startGrid, 0, QStringLiteral(":/Img/Icon"),
                                   tr("Projet Quelm"), tr("Cliquer ici pour créer un nouveau projet Quelm"));
    connect(newEntry, qOverload<>(&KUrlLabel::labelClicked), this, &DlgOpenVantrel::newProject);
    KUrlLabel* openEntry =
        addEntry(startGrid, 1, QStringLiteral(":/Img/Folder22"), tr("Ouvrir..."),
                 tr("Cliquer ici pour rechercher un projet Quelm existant"));
    connect(openEntry, qOverload<>(&KUrlLabel::labelClicked), this, &DlgOpenVantrel::openProject);
    // The stretched empty row 2 separates the two project entries from news and documentation
    // below it.
    startGrid->setRowStretch(2, 1);
    KUrlLabel* newsEntry =
        addEntry(startGrid, 3, QStringLiteral(":/Img/WebSite"), tr("Lire les dernières news"),
                 tr("Cliquer ici pour lire les dernières news à propos d'Quelm Vantrel"));
    connect(newsEntry, qOverload<>(&KUrlLabel::labelClicked), this, &DlgOpenVantrel::openNews);
    KUrlLabel* docEntry =
        addEntry(startGrid, 4, QStringLiteral(":/Img/Help"), tr("Lire la documentation"),
                 tr("Cliquer ici pour ouvrir la documentation d'Quelm Vantrel"));
    connect(docEntry, qOverload<>(&KUrlLabel::labelClicked), this, &DlgOpenVantrel::openDoc);

    // Right well: the recent projects, one row per pair.
    m_recentProjects = DiduzuziDizivaZO::instance()->params()->recentProjects();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("recentArea"));
    // It starts at 304 and is width − 336 wide, so its right edge is at width − 32, mirroring the
    // 32 px left margin.
    scroll->setGeometry(304, 156, width() - 336, 188);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Both the area and its inner widget are transparent, so the background image shows through.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { "
                                         "background: transparent; }"));
    auto* recent = new QWidget;
    auto* recentGrid = new QGridLayout(recent);
    recentGrid->setContentsMargins(0, 0, 0, 0);
    recentGrid->setColumnStretch(1, 1);
    // Only complete pairs are shown: a list of 5 strings gives pairs 0 and 1, and the trailing
    // title is skipped.
    for (int pair = 0; 2 * pair + 1 < m_recentProjects.size(); ++pair) {
        const QString title = m_recentProjects.at(2 * pair);
        const QString path = m_recentProjects.at(2 * pair + 1);
        recentGrid->addWidget(iconLabel(QStringLiteral(":/Img/Icon")), pair, 0);
        auto* label = new KUrlLabel(title, path, recent);
        label->setToolTip(path);
        label->setCursor(Qt::PointingHandCursor);
        recentGrid->addWidget(label, pair, 1);
        connect(label, qOverload<QString>(&KUrlLabel::labelClicked), this,
                &DlgOpenVantrel::recentPrjClicked);
        m_recentLabels << label;
    }
    // The stretch after the last row keeps the rows packed at the top.
    recentGrid->setRowStretch(m_recentLabels.size(), 1);
    scroll->setWidget(recent);
}

KUrlLabel* DlgOpenVantrel::addEntry(QGridLayout* grid, int row, const QString& icon,
                                    const QString& text, const QString& toolTip)
{
    grid->addWidget(iconLabel(icon), row, 0);
    auto* label = new KUrlLabel(text, this);
    label->setToolTip(toolTip);
    label->setCursor(Qt::PointingHandCursor);
    grid->addWidget(label, row, 1);
    m_entries << label;
    return label;
}

QList<KUrlLabel*> DlgOpenVantrel::links() const
{
    // Entries come first, in the order addEntry was called, then the recent projects in list
    // order.
    return m_entries + m_recentLabels;
}

void DlgOpenVantrel::newProject()
{
    DiduzuziDizivaZO::instance()->newProject(true);
}

void DlgOpenVantrel::openProject()
{
    hide();
    triggerAction(QLXAction::OpenProject);
}

void DlgOpenVantrel::openNews()
{
    triggerAction(QLXAction::WebSite);
}

void DlgOpenVantrel::openDoc()
{
    triggerAction(QLXAction::Help);
}

void DlgOpenVantrel::recentPrjClicked(QString path)
{
    // Paths sit at odd positions, each after its title.
    int at = m_recentProjects.indexOf(path);
    // A title can equal a path: in {"a.prj", "a.prj"}, indexOf finds 0 (a title), so the search
    // resumes at 1 and finds the path.
    while (at >= 0 && at % 2 == 0)
        at = m_recentProjects.indexOf(path, at + 1);
    if (at < 0)
        return;
    DiduzuziDizivaZO* window = DiduzuziDizivaZO::instance();
    // The odd position maps back to its pair, e.g. 3 gives (3 − 1) / 2 = 1; on failure open()
    // replaces this dialog with a fresh one.
    if (!window->openProjectFile((at - 1) / 2))
        open(window);
}
