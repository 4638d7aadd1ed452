/*
 * Paints a push button from up to three icons: the current one (normal or checked), then the hover
 * icon at an opacity that a 500 ms time line fades in on enter and out on leave, or that a 100 ms
 * blink timer cycles while checked. A click goes through released_slot, which consults the active
 * function and object, updates icon and blink, and emits isClicked, which setAction wires to
 * QAction::trigger. Buttons with a menu name are unchecked right after the click, and their hover
 * is held back until the fade-out ends or the pointer comes back.
 */
#include "KButton.h"

#include "KIsActiveFuncClass.h"

#include <QAction>
#include <QEnterEvent>
#include <QPainter>
#include <QTimeLine>
#include <QTimer>

namespace {
constexpr int fadeMs = 500;
constexpr int blinkMs = 100;
// With 10 steps at 100 ms and an opacity of step times 0.1, a full blink goes from 0 to 1.0 and
// back in 2 s.
constexpr int blinkSteps = 10;

// Buttons that open a menu: a click is momentary, the menu takes the pointer.
const QStringList menuButtonNames = {QStringLiteral("helpButton"), QStringLiteral("optionButton"),
                                     QStringLiteral("mixButton"), QStringLiteral("plusButton"),
                                     QStringLiteral("manageButton")};
} // namespace

KButton::KButton(QWidget* parent, bool animated)
    : QPushButton(parent), m_fade(new QTimeLine(fadeMs, this)), m_blinkTimer(new QTimer(this)),
      m_animated(animated)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    m_fade->setDirection(QTimeLine::Forward);
    connect(m_fade, &QTimeLine::valueChanged, this, &KButton::anim, Qt::QueuedConnection);
    connect(this, &QPushButton::clicked, this, &KButton::released_slot);
    // The timer ticks from the start, but loop only runs once it is connected here or by
    // setActiveAnim.
    m_blinkTimer->start(blinkMs);
    if (m_animated)
        connect(m_blinkTimer, &QTimer::timeout, this, &KButton::loop);
}

void KButton::setIcons(const QIcon& normal, const QIcon& hover, const QIcon& checked)
{
    m_normal = normal;
    m_hover = hover;
    m_checked = checked;
    showIconFor(isChecked());
}

void KButton::setAction(QAction* action)
{
    if (action)
        connect(this, &KButton::isClicked, action, &QAction::trigger);
}

void KButton::removeAction(QAction* action)
{
    if (action)
        disconnect(this, &KButton::isClicked, action, &QAction::trigger);
}

void KButton::setActiveFunc(bool (*active)())
{
    m_activeFunc = active;
}

void KButton::setActiveObject(KIsActiveFuncClass* active)
{
    m_activeObject = active;
}

void KButton::setActiveAnim()
{
    // UniqueConnection also sees the constructor's connection, so an animated button is not
    // stepped twice per tick.
    connect(m_blinkTimer, &QTimer::timeout, this, &KButton::loop, Qt::UniqueConnection);
}

bool KButton::mayAct() const
{
    if (m_activeFunc && !m_activeFunc())
        return false;
    if (m_activeObject && !m_activeObject->isActive())
        return false;
    return true;
}

bool KButton::isMenuButton() const
{
    return menuButtonNames.contains(objectName());
}

void KButton::showIconFor(bool checked)
{
    // A missing checked icon falls back to the normal one; with both null, the current icon stays
    // as it was.
    if (checked && !m_checked.isNull())
        m_current = m_checked;
    else if (!m_normal.isNull())
        m_current = m_normal;
    update();
}

void KButton::setState(bool checked)
{
    QPushButton::setChecked(checked);
    showIconFor(checked);
}

void KButton::setChecked(bool checked)
{
    QPushButton::setChecked(checked);
    Q_EMIT stateChanged(checked);
}

void KButton::setText(const QString& text)
{
    m_text = text;
    update();
}

void KButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    // The hold is set by released_slot after a menu click: re-entering only clears it and skips
    // the fade-in.
    if (m_suppressHover && isMenuButton()) {
        m_suppressHover = false;
        m_pointerOutside = false;
        return;
    }
    m_fade->setDirection(QTimeLine::Forward);
    if (m_fade->state() != QTimeLine::Running)
        m_fade->start();
    // A vetoed button keeps m_pointerOutside true, so its text stays white.
    if (!mayAct())
        return;
    m_pointerOutside = false;
}

void KButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    m_fade->setDirection(QTimeLine::Backward);
    if (m_fade->state() != QTimeLine::Running)
        m_fade->start();
    showIconFor(isChecked());
    m_pointerOutside = true;
}

void KButton::anim(qreal value)
{
    m_hoverOpacity = value;
    update();
    bool atEnd = (m_fade->direction() == QTimeLine::Forward && value >= 1.0) ||
                 (m_fade->direction() == QTimeLine::Backward && value <= 0.0);
    if (atEnd)
        m_suppressHover = false;
}

void KButton::loop()
{
    // Steps go 0, 1 ... 10, 9 ... 0: the direction flips only at the two ends.
    if (m_blinkStep == 0)
        m_blinkRising = true;
    else if (m_blinkStep == blinkSteps)
        m_blinkRising = false;
    m_blinkStep += m_blinkRising ? 1 : -1;
    update();
}

void KButton::released_slot()
{
    if (!mayAct()) {
        // A veto undoes the check the click just made, and isClicked is not emitted.
        QPushButton::setChecked(false);
        Q_EMIT stateChanged(false);
        return;
    }
    if (isChecked()) {
        showIconFor(true);
        m_blinkTimer->start(blinkMs);
    } else {
        showIconFor(false);
        // Stopping the timer freezes the blink step; blinking resumes from there at the next
        // check.
        m_blinkTimer->stop();
    }
    Q_EMIT isClicked();
    if (!m_suppressHover && isMenuButton()) {
        QPushButton::setChecked(false);
        Q_EMIT stateChanged(false);
        m_suppressHover = true;
        showIconFor(false);
        m_fade->setDirection(QTimeLine::Backward);
        if (m_fade->state() != QTimeLine::Running)
            m_fade->start();
        m_pointerOutside = true;
    }
}

void KButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!m_current.isNull())
        m_current.paint(&painter, area);
    if (!m_hover.isNull()) {
        painter.setOpacity(isChecked() ? blinkOpacity() : m_hoverOpacity);
        m_hover.paint(&painter, area);
        painter.setOpacity(1.0);
    }
    if (!m_text.isEmpty()) {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(m_pointerOutside ? Qt::white : Qt::black);
        painter.drawText(area, Qt::AlignCenter, m_text);
    }
}
