#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers the message boxes that open while it lives, so that code showing
// them can run in a test: each box gets the next role of the list (the
// button with that role is clicked); once the list is used up, boxes are
// answered No, else Cancel, else Ok. The texts of the boxes are kept.
class MessageBoxAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit MessageBoxAnswerer(QList<QMessageBox::ButtonRole> answers = {});
    QStringList texts() const { return m_texts; }

private:
    void answerOpenBox();

    QList<QMessageBox::ButtonRole> m_answers;
    QStringList m_texts;
    QTimer m_timer;
};
