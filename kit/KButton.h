#pragma once

#include "KWdgKitGlobal.h"

#include <QIcon>
#include <QPushButton>

class KIsActiveFuncClass;
class QTimeLine;
class QTimer;

// A push button drawn from pictures: a normal, a hover and a checked icon,
// a hover fade, a blinking checked state and a text drawn on top. Clicks
// can be vetoed by an active function or an active object.
class KWDGKIT_EXPORT KButton : public QPushButton
{
    Q_OBJECT

public:
    KButton(QWidget* parent, bool animated);

    void setIcons(const QIcon& normal, const QIcon& hover, const QIcon& checked);
    // isClicked() then triggers the action; a null action is ignored.
    void setAction(QAction* action);
    void removeAction(QAction* action);
    void setActiveFunc(bool (*active)());
    void setActiveObject(KIsActiveFuncClass* active);
    // Lets a button built without animation blink when checked.
    void setActiveAnim();

    QString text() const { return m_text; }
    bool pointerOutside() const { return m_pointerOutside; }
    double hoverOpacity() const { return m_hoverOpacity; }
    double blinkOpacity() const { return m_blinkStep * 0.1; }

Q_SIGNALS:
    void isClicked();
    void stateChanged(bool checked);

public Q_SLOTS:
    // Check state and icon; no signal.
    void setState(bool checked);
    // Check state and stateChanged(); icons unchanged.
    void setChecked(bool checked);
    void setText(const QString& text);
    void released_slot();
    void anim(qreal value);
    void loop();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool mayAct() const;
    bool isMenuButton() const;
    void showIconFor(bool checked);

    QIcon m_normal, m_hover, m_checked;
    QIcon m_current;
    QString m_text;
    bool m_pointerOutside = true;
    bool m_suppressHover = false;
    double m_hoverOpacity = 0.0;
    QTimeLine* m_fade;
    int m_blinkStep = 0;
    bool m_blinkRising = true;
    QTimer* m_blinkTimer;
    bool m_animated;
    bool (*m_activeFunc)() = nullptr;
    KIsActiveFuncClass* m_activeObject = nullptr;
};
