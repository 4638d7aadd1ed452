#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A question with a "remember" check box and an optional "ignore all"
// answer. Results: 1 accepted, 0 rejected, 2 ignore all.
class KWDGKIT_EXPORT KCheckBoxDlg : public QDialog
{
    Q_OBJECT

public:
    enum { IgnoreAll = 2 };

    explicit KCheckBoxDlg(QWidget* parent = nullptr);
    KCheckBoxDlg(const QString& title, const QString& label, const QString& checkBoxText,
                 const QString& acceptText, const QString& rejectText, bool checked,
                 QWidget* parent, const QString& ignoreAllText = QString());

    void setTitle(const QString& title);
    // Shown only when not empty.
    void setLabel(const QString& text);
    void setCheckBoxTxt(const QString& text);
    void setChecked(bool checked);
    void setButtonsTxt(const QString& acceptText, const QString& rejectText);
    // Inserts a widget right under the label; null is ignored.
    void setWidget(QWidget* widget);
    bool isChecked() const;
    // Builds the form and its connections (both constructors call it).
    void init();

    QPushButton* ignoreAllButton() const { return m_ignoreAll; }
    QPushButton* acceptButton() const { return m_accept; }

public Q_SLOTS:
    void ignoreAll();

private:
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
    QCheckBox* m_check = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_reject = nullptr;
    QPushButton* m_ignoreAll = nullptr;
};
