#pragma once

#include <QDialog>

class QDialogButtonBox;
class QVBoxLayout;

// A small modal frame with OK and Cancel around a property panel. The
// panel applies its changes itself; the caller sets the title, runs the
// dialog and disposes of the panel afterwards.
class DlgProperty : public QDialog
{
    Q_OBJECT

public:
    explicit DlgProperty(QWidget* parent = nullptr);

    // Puts the panel above the buttons, taking the spare height.
    void setPanel(QWidget* panel);
    QDialogButtonBox* buttonBox() const { return m_buttons; }

private:
    QVBoxLayout* m_layout;
    QDialogButtonBox* m_buttons;
};
