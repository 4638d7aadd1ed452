/*
 * Implements a two-field input dialog. The constructor puts two label and line-edit rows in a
 * grid, a tool button that fills the first field from a file chooser, and an OK/Cancel row; the
 * buttons reach their slots through queued connections on release. okAction and cancelAction set
 * the result, emit the matching signal and hide, which ends a running exec. An optional checker
 * gates OK on the second field, and the static helpers run a stack dialog with the chooser hidden,
 * returning both texts only when it is accepted.
 */
#include "DlgInputUI.h"

#include "KResourceIcon.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The grid is created without a parent; it is owned once it is added to the outer layout further
// down.
DlgInputUI::DlgInputUI(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_grid(new QGridLayout), m_label1(new QLabel(this)),
      m_label2(new QLabel(this)), m_edit1(new QLineEdit(this)), m_edit2(new QLineEdit(this)),
      m_tool(new QToolButton(this)), m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("DlgInputUIClass"));
    setMinimumSize(300, 110);
    setFixedHeight(110);
    m_edit1->setObjectName(QStringLiteral("lineEdit1"));
    m_edit2->setObjectName(QStringLiteral("lineEdit2"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_tool->setObjectName(QStringLiteral("toolButton"));
    m_grid->addWidget(m_label1, 0, 0);
    m_grid->addWidget(m_edit1, 0, 1);
    m_grid->addWidget(m_tool, 0, 2);
    m_grid->addWidget(m_label2, 1, 0);
    // The second field spans columns 1 and 2, matching the first field and the tool button
    // together.
    m_grid->addWidget(m_edit2, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    layout->addLayout(buttons);

    m_ok->setText(tr("Ok"));
    m_cancel->setText(tr("Annuler"));
    // The first field takes a path only from the chooser until setToolButtonUnVisible makes it
    // editable.
    m_edit1->setReadOnly(true);
    m_tool->setIcon(KResourceIcon::icon(QStringLiteral(":/Img/Folder")));
    // Queued, so each slot runs from the event loop after the button's release handling has
    // finished.
    connect(m_ok, &QPushButton::released, this, &DlgInputUI::okAction, Qt::QueuedConnection);
    connect(m_cancel, &QPushButton::released, this, &DlgInputUI::cancelAction, Qt::QueuedConnection);
    connect(m_tool, &QToolButton::released, this, &DlgInputUI::toolAction, Qt::QueuedConnection);
}

void DlgInputUI::setLabels(const QString& label1, const QString& label2)
{
    m_label1->setText(label1);
    m_label2->setText(label2);
}

void DlgInputUI::setLabel(int n, const QString& text)
{
    (n == 1 ? m_label1 : m_label2)->setText(text);
}

void DlgInputUI::setTexts(const QString& text1, const QString& text2)
{
    m_edit1->setText(text1);
    m_edit2->setText(text2);
}

QString DlgInputUI::getText(int n) const
{
    return (n == 1 ? m_edit1 : m_edit2)->text();
}

QStringList DlgInputUI::getTexts() const
{
    return {m_edit1->text(), m_edit2->text()};
}

void DlgInputUI::setOkButtonText(const QString& text)
{
    m_ok->setText(text);
}

void DlgInputUI::setCancelButtonText(const QString& text)
{
    m_cancel->setText(text);
}

void DlgInputUI::setToolButtonText(const QString& text)
{
    m_tool->setText(text);
}

void DlgInputUI::setToolButtonIcon(const QIcon& icon)
{
    m_tool->setIcon(icon);
}

void DlgInputUI::setToolButtonUnVisible()
{
    m_tool->hide();
    // The field is removed and added again with a column span of 2, so it fills the hidden
    // button's column.
    m_grid->removeWidget(m_edit1);
    m_grid->addWidget(m_edit1, 0, 1, 1, 2);
    m_edit1->setReadOnly(false);
}

void DlgInputUI::setValuesChecker(bool (*checker)(const QString&))
{
    // A null pointer yields an empty checker, so OK is enabled and left alone on later edits.
    setValuesChecker(checker ? std::function<bool(const QString&)>(checker) : nullptr);
}

void DlgInputUI::setValuesChecker(std::function<bool(const QString&)> checker)
{
    m_checker = std::move(checker);
    // UniqueConnection keeps repeated calls from connecting textChanged more than once.
    connect(m_edit2, &QLineEdit::textChanged, this, &DlgInputUI::textChanged, Qt::UniqueConnection);
    // The button is set at once from the current text rather than waiting for the next edit.
    m_ok->setEnabled(!m_checker || m_checker(m_edit2->text()));
}

void DlgInputUI::textChanged(const QString& text)
{
    // Without a checker the button keeps whatever state it had.
    if (m_checker)
        m_ok->setEnabled(m_checker(text));
}

void DlgInputUI::okAction()
{
    // The result is set before hiding because exec returns the result it holds when the dialog is
    // hidden.
    setResult(QDialog::Accepted);
    Q_EMIT accepted();
    hide();
}

void DlgInputUI::cancelAction()
{
    // Both fields are cleared, so getTexts after a rejection gives two empty strings.
    m_edit1->clear();
    m_edit2->clear();
    setResult(QDialog::Rejected);
    Q_EMIT rejected();
    hide();
}

void DlgInputUI::toolAction()
{
    // The chooser starts from the path already in the first field and lists only .wav and .wave
    // files.
    QString file = QFileDialog::getOpenFileName(this, tr("Import Audio File"), m_edit1->text(),
                                                QStringLiteral("Audio files (*.wav *.wave)"));
    // A cancelled chooser returns an empty name, which leaves the field unchanged.
    if (!file.isEmpty())
        m_edit1->setText(file);
}

namespace {
QStringList runInputDialog(const QString& label1, const QString& label2, QString* text1,
                           QString* text2, QWidget* parent, bool showFirst)
{
    DlgInputUI dialog(parent);
    dialog.setToolButtonUnVisible();
    dialog.setLabels(label1, label2);
    // Texts are set only when both pointers are non-null; the pointed-to strings are read, never
    // written.
    if (text1 && text2)
        dialog.setTexts(*text1, *text2);
    if (showFirst)
        dialog.show();
    // For example, a user who presses Cancel gets an empty list, not two empty strings.
    return dialog.exec() == QDialog::Accepted ? dialog.getTexts() : QStringList();
}
} // namespace

QStringList DlgInputUI::openInputDialog(const QString& label1, const QString& label2,
                                        QString* text1, QString* text2, QWidget* parent)
{
    return runInputDialog(label1, label2, text1, text2, parent, false);
}

QStringList DlgInputUI::openFileDialog(const QString& label1, const QString& label2, QString* text1,
                                       QString* text2, QWidget* parent)
{
    // Differs from openInputDialog only in showing the dialog before exec; it too hides the file
    // chooser.
    return runInputDialog(label1, label2, text1, text2, parent, true);
}
