/*
 * Answers message boxes for a test. The constructor starts a 10 ms timer, so a box that opens at
 * any point in the object's life is found on a later tick. Each tick scans the top-level widgets,
 * records the text of the first visible box and clicks a button chosen by role.
 */
#include "MessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxAnswerer::MessageBoxAnswerer(QList<QMessageBox::ButtonRole> answers)
    : m_answers(std::move(answers))
{
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::answerOpenBox);
    m_timer.start(10);
}

void MessageBoxAnswerer::answerOpenBox()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || !box->isVisible())
            continue;
        m_texts.append(box->text());
        QList<QMessageBox::ButtonRole> roles = {QMessageBox::NoRole, QMessageBox::RejectRole,
                                                QMessageBox::AcceptRole};
        // Each box found consumes one queued role; the fallback order No, Reject, Accept is used
        // only once the queue is empty.
        if (!m_answers.isEmpty())
            roles = {m_answers.takeFirst()};
        for (QMessageBox::ButtonRole role : roles)
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == role) {
                    button->click();
                    return;
                }
        // When no button has a wanted role, the box is rejected directly so the code waiting on it
        // can still return.
        box->done(QDialog::Rejected);
        return;
    }
}
