#include "TabViewUI.h"

#include "ActionManager.h"
#include "DiduzuziDizivaZO.h"
#include "QLXAction.h"

#include <QGridLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QToolBar>

namespace {
// Width of a tab; the names are written at this step.
const int tabStep = 142;
} // namespace

TabViewUI::TabViewUI(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("TabViewUI"));
    setStyleSheet(QStringLiteral(
        "QTabWidget::pane {  left: -0.1em; right: -0.2em; top: 0em; }"
        "QTabBar::tab { border-top: 0px solid transparent; min-height: 35px; min-width: 142px; }"
        "QTabBar::tab:selected { font : bold; }"
        "QToolBar { border:0; min-height: 30px; background : url(:/Img/ToolBar); spacing: 0px; } "
        "QToolBar::handle { border:0; }"));
    setMaximumHeight(66);

    // Each picture is read when its tab is first drawn.
    m_pictures.resize(5);
    m_tabNames = {tr("Structure"), tr("Contraintes"), tr("Règles de mixage"), tr("Qlmix"),
                  tr("Export")};

    resize(400, 300);
    for (int k = 0; k < 5; ++k) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tab_%1").arg(k + 1));
        addTab(page, QString());
        setTabText(k, QString());
    }
    setCurrentIndex(0);

    QLXAction* actions = DiduzuziDizivaZO::instance()->actions();
    for (int k = 0; k < 5; ++k) {
        auto* toolBar = new QToolBar(widget(k));
        toolBar->addAction(actions->action(QLXAction::HowStruct + k));
        toolBar->setIconSize(QSize(18, 18));
        toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        auto* grid = new QGridLayout(widget(k));
        grid->setSpacing(0);
        grid->setObjectName(QStringLiteral("gridLayout"));
        grid->setContentsMargins(1, 1, 1, 1);
        grid->addWidget(toolBar, 0, 0, 1, 1);
        m_toolBars.append(toolBar);
    }

    // Standing on tab 1 makes the main window's first selection of tab 0 a
    // change, which shows the Structure page.
    setCurrentIndex(1);
    connect(this, &QTabWidget::currentChanged, DiduzuziDizivaZO::instance(),
            &DiduzuziDizivaZO::changeViewIntermed, Qt::DirectConnection);
}

TabViewUI::~TabViewUI() = default;

void TabViewUI::paintEvent(QPaintEvent*)
{
    QFont normal(QStringLiteral("Tahoma"), 8);
    normal.setWeight(QFont::Normal);
    QFont bold(QStringLiteral("Tahoma"), 8);
    bold.setWeight(QFont::Bold);

    const int current = currentIndex();
    if (current < 0 || current >= m_pictures.size())
        return;
    QPainter painter(this);
    QPixmap& picture = m_pictures[current];
    if (picture.isNull()) {
        static const char* const pictures[] = {":/Tabs/StructOn", ":/Tabs/ConsttOn",
                                               ":/Tabs/PreMixOn", ":/Tabs/QlMixOn",
                                               ":/Tabs/ExportOn"};
        picture.load(QString::fromLatin1(pictures[current]));
    }
    painter.drawPixmap(0, 0, picture);
    // A caption starts right of its tab's icon and ends short of the tab's
    // sloped right edge; one too long for that room (a longer translation,
    // a wider fallback font) is written smaller rather than over the edge.
    constexpr int captionLeft = 35;
    constexpr int captionRoom = tabStep - captionLeft - 10;
    for (int k = 0; k < m_tabNames.size(); ++k) {
        QFont font = k == current ? bold : normal;
        while (QFontMetrics(font).horizontalAdvance(m_tabNames[k]) > captionRoom &&
               font.pointSizeF() > 6.0)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        painter.setFont(font);
        painter.setPen(k == current ? Qt::black : Qt::white);
        painter.drawText(QRect(captionLeft + tabStep * k, 17, captionRoom, picture.height()),
                         Qt::AlignLeft | Qt::AlignTop, m_tabNames[k]);
    }
}
