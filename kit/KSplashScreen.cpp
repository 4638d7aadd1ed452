/*
 * Builds a frameless, stay-on-top splash dialog that stacks a caption, a read-only list of
 * progress lines, a spacer and a hidden progress bar. A readable picture can replace the plain
 * form: it sets the window's background, its fixed size and, through its alpha, its shape. Callers
 * set it up with activePrg, setListFont and setListGeometry, then call start. The m_progress flag,
 * read by start, finish and setPrgText, links the bar, its timer and direct value updates. The
 * timer walks the bar forward one step at a time and wraps it, so the bar loops as a busy
 * indicator.
 */
#include "KSplashScreen.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Each tick adds 1 to the bar. At the default 0–100 range, one sweep is 101 ticks, about 10 s.
constexpr int busyIntervalMs = 100;
}

KSplashScreen::KSplashScreen(const QString& imagePath, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint), m_label(new QLabel(this)),
      m_prgList(new QTextEdit(this)), m_progressBar(new QProgressBar(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("KSplashScreenClass"));
    // This applies only without a picture; a loaded picture overrides it with setFixedSize.
    resize(343, 180);
    setModal(false);

    m_label->setObjectName(QStringLiteral("label"));
    m_prgList->setObjectName(QStringLiteral("prgList"));
    m_prgList->setReadOnly(true);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_label);
    layout->addWidget(m_prgList);
    // The expanding spacer pushes the progress bar down to the bottom edge.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(m_progressBar);

    if (!imagePath.isEmpty()) {
        QPixmap picture(imagePath);
        // An unreadable or missing file gives a null pixmap and silently keeps the plain form.
        if (!picture.isNull()) {
            QPalette background = palette();
            background.setBrush(QPalette::Window, picture);
            setPalette(background);
            setAutoFillBackground(true);
            setFixedSize(picture.size());
            // Only pictures with transparency get a mask, which cuts their transparent pixels out
            // of the window.
            if (picture.hasAlpha())
                setMask(picture.mask());
        }
    }
    if (text.isEmpty())
        m_label->hide();
    else
        m_label->setText(text);

    connect(m_timer, &QTimer::timeout, this, &KSplashScreen::timeout_slot);
}

void KSplashScreen::start()
{
    // activePrg(true) must come before start for the bar to animate. Activating it later shows the
    // bar but leaves it still.
    if (m_progress)
        m_timer->start(busyIntervalMs);
    show();
    activateWindow();
    // Paints at once, so the window shows even before control returns to the event loop.
    repaint();
}

void KSplashScreen::finish()
{
    if (m_progress)
        m_timer->stop();
    close();
}

void KSplashScreen::setPrgText(const QString& text, int value)
{
    // A negative value, e.g. setPrgText("Loading", -1), only appends the line.
    if (m_progress && value >= 0)
        m_progressBar->setValue(value);
    QTextCursor cursor(m_prgList->document());
    cursor.movePosition(QTextCursor::End);
    // The text is inserted with m_lineFormat, so setListFont affects only lines added after it.
    cursor.insertText(text + QLatin1Char('\n'), m_lineFormat);
    m_prgList->setTextCursor(cursor);
    repaint();
}

void KSplashScreen::setListGeometry(const QRect& rect)
{
    layout()->removeWidget(m_prgList);
    // setParent always hides the widget, even when the parent is the same, hence the show() below.
    // Out of the layout, the list keeps the rect it is given.
    m_prgList->setParent(this);
    m_prgList->setGeometry(rect);
    m_prgList->setStyleSheet(QStringLiteral("QTextEdit {border:0px; background-color: transparent;}"));
    m_prgList->show();
}

void KSplashScreen::setListFont(const QFont& font, const QColor& colour)
{
    m_lineFormat.setFont(font);
    m_lineFormat.setForeground(colour);
}

void KSplashScreen::activePrg(bool active)
{
    m_progress = active;
    m_progressBar->setVisible(active);
}

void KSplashScreen::setPause(int first, int second)
{
    // Stored only.
    m_pause[0] = first;
    m_pause[1] = second;
}

void KSplashScreen::timeout_slot()
{
    int next = m_progressBar->value() + 1;
    // Wraps past the maximum, e.g. 100 + 1 > 100 gives the minimum 0.
    m_progressBar->setValue(next > m_progressBar->maximum() ? m_progressBar->minimum() : next);
}
