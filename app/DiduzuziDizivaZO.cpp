#include "DiduzuziDizivaZO.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QStyleFactory>

DiduzuziDizivaZO* DiduzuziDizivaZO::instance()
{
    static DiduzuziDizivaZO* window = nullptr;
    if (!window) {
        window = new DiduzuziDizivaZO;
        window->initUI();
    }
    return window;
}

QString DiduzuziDizivaZO::appTitle()
{
    return QStringLiteral("Quelm Vantrel Pro");
}

DiduzuziDizivaZO::DiduzuziDizivaZO() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("DiduzuziDizivaZO"));
    setWindowIcon(QIcon(QStringLiteral(":/Img/VantrelIcon")));
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setWeight(QFont::Normal);
    setFont(font);
}

void DiduzuziDizivaZO::initUI()
{
    setStyleSheet(QStringLiteral("QMainWindow { background-color:#303030;}"));
    // The size the window takes back when it leaves the maximised state.
    resize(1200, 800);
    setWindowState(Qt::WindowMaximized);
    // Until a project is open the workspace shows the program's logo.
    auto* central = new QLabel(this);
    central->setObjectName(QStringLiteral("workspace"));
    central->setAlignment(Qt::AlignCenter);
    central->setPixmap(QPixmap(QStringLiteral(":/Img/TransLogo")));
    setCentralWidget(central);
    resetToNoProject();
    setWindowTitle(appTitle());
}

void DiduzuziDizivaZO::resetToNoProject()
{
    centralWidget()->setEnabled(false);
    setWindowTitle(appTitle());
}

void DiduzuziDizivaZO::setLanguage(const QString& code)
{
    m_language = code;
}

void DiduzuziDizivaZO::closeEvent(QCloseEvent* event)
{
    m_closingRequested = true;
    event->accept();
}
