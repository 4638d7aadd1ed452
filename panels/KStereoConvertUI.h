#pragma once

#include "KVUiGlobal.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

// Four exclusive choices saying how a stereo file becomes mono, with the
// suffix row of choice 2 (the name of the file to create: label2, the
// suffix field, label3). Choices are numbered 1 to 4 in button order.
class KVUI_EXPORT KStereoConvertUI : public QWidget
{
    Q_OBJECT

public:
    explicit KStereoConvertUI(QWidget* parent = nullptr);

    void setFirstLabel(const QString& text);
    // Text of choice 1, 2, 3 (any other number means 4); a choice without
    // text is hidden.
    void setText(int choice, const QString& text);
    void setLabels(const QString& before, const QString& after);
    void setLineEditText(const QString& text);
    QString getLineEditText() const;
    // Checks choice 1, 2, 3 (any other number means 4).
    void setChoose(int choice);
    // The checked choice; 4 when none of 1 to 3 is.
    int getChoose() const;

    QRadioButton* choiceButton(int choice) const;
    QLineEdit* lineEdit() const { return m_lineEdit; }

private Q_SLOTS:
    void buttonClicked_slot(int id);

private:
    void updateSuffixRow();

    QLabel* m_label1;
    QRadioButton* m_buttons[4];
    QLabel* m_label2;
    QLineEdit* m_lineEdit;
    QLabel* m_label3;
    QButtonGroup* m_group;
};
