/*
 * Column of four radio choices for turning stereo into mono, headed by a wrapping label, with
 * choice 2 followed by an indented suffix row. Callers speak in choice numbers 1 to 4, which
 * choiceIndex turns into array positions. Whenever the checked choice changes, by a click or by
 * setChoose, updateSuffixRow enables the suffix row only while choice 2 is checked.
 */
#include "KStereoConvertUI.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Maps choices 1 to 3 to indexes 0 to 2 and everything else to 3: choice 2 gives 1, while 0 or 7
// give 3.
int choiceIndex(int choice)
{
    return choice >= 1 && choice <= 3 ? choice - 1 : 3;
}
} // namespace

KStereoConvertUI::KStereoConvertUI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KStereoConvertUI"));
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("label1"));
    m_label1->setWordWrap(true);
    m_group = new QButtonGroup(this);
    for (int k = 0; k < 4; ++k) {
        m_buttons[k] = new QRadioButton(this);
        m_buttons[k]->setObjectName(QStringLiteral("radioButton%1").arg(k + 1));
        m_group->addButton(m_buttons[k], k + 1);
    }
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("label2"));
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setFixedWidth(50);
    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("label3"));

    auto* suffixRow = new QHBoxLayout;
    // The 20-pixel left margin indents the suffix row under choice 2.
    suffixRow->setContentsMargins(20, 0, 0, 0);
    suffixRow->setSpacing(0);
    suffixRow->addWidget(m_label2);
    suffixRow->addWidget(m_lineEdit);
    suffixRow->addWidget(m_label3);
    suffixRow->addStretch(1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_buttons[0], 1, 0);
    layout->addWidget(m_buttons[1], 2, 0);
    layout->addLayout(suffixRow, 3, 0);
    layout->addWidget(m_buttons[2], 4, 0);
    layout->addWidget(m_buttons[3], 5, 0);

    m_buttons[0]->setChecked(true);
    updateSuffixRow();
    connect(m_group, &QButtonGroup::idClicked, this, &KStereoConvertUI::buttonClicked_slot);
}

void KStereoConvertUI::setFirstLabel(const QString& text)
{
    m_label1->setText(text);
}

void KStereoConvertUI::setText(int choice, const QString& text)
{
    QRadioButton* button = m_buttons[choiceIndex(choice)];
    button->setText(text);
    // An empty text hides the button, which is how a caller drops a choice.
    button->setVisible(!text.isEmpty());
}

void KStereoConvertUI::setLabels(const QString& before, const QString& after)
{
    m_label2->setText(before);
    m_label3->setText(after);
}

void KStereoConvertUI::setLineEditText(const QString& text)
{
    m_lineEdit->setText(text);
}

QString KStereoConvertUI::getLineEditText() const
{
    return m_lineEdit->text();
}

void KStereoConvertUI::setChoose(int choice)
{
    m_buttons[choiceIndex(choice)]->setChecked(true);
    updateSuffixRow();
}

int KStereoConvertUI::getChoose() const
{
    // Only choices 1 to 3 are tested, so choice 4 is reported both when it is checked and when
    // nothing is.
    for (int k = 0; k < 3; ++k)
        if (m_buttons[k]->isChecked())
            return k + 1;
    return 4;
}

QRadioButton* KStereoConvertUI::choiceButton(int choice) const
{
    return m_buttons[choiceIndex(choice)];
}

void KStereoConvertUI::buttonClicked_slot(int)
{
    updateSuffixRow();
}

void KStereoConvertUI::updateSuffixRow()
{
    // The label before the field, the field itself and the label after it are enabled together.
    bool suffix = m_buttons[1]->isChecked();
    m_label2->setEnabled(suffix);
    m_lineEdit->setEnabled(suffix);
    m_label3->setEnabled(suffix);
}
