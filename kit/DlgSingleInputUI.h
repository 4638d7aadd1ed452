#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A one-field input dialog with an optional check box. Cancelling gives
// back what the caller set.
class KWDGKIT_EXPORT DlgSingleInputUI : public QDialog
{
    Q_OBJECT

public:
    explicit DlgSingleInputUI(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setLabel(const QString& text);
    void setLabelCheckBox(const QString& text);
    // Shows (true) or hides the check box; unchecks it either way.
    void setEnabledCheckBox(bool enabled);
    void setChecked(bool checked);
    void setText(const QString& text);
    void setLabelButton1(const QString& text);
    void setLabelButton2(const QString& text);
    QString getText() const;
    bool isChecked() const;

    QLineEdit* lineEdit() const { return m_edit; }
    QCheckBox* checkBox() const { return m_check; }

public Q_SLOTS:
    void okAction();
    void cancelAction();

private:
    QLabel* m_label;
    QLineEdit* m_edit;
    QCheckBox* m_check;
    QPushButton* m_button1;
    QPushButton* m_button2;
    QString m_savedText;
    bool m_savedChecked = false;
};
