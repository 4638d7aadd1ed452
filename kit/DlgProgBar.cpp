/*
 * Wraps a worker thread in a modal tool window whose progress bar follows the worker's progress
 * record and ends on a success or failure text. The worker's success and failure signals reach
 * stop_ok and stop_bad through queued connections, so those slots run in the dialog's thread.
 * Cancel, Escape and the close button all go through cancelAction, which stops the bar, asks the
 * worker to stop and hides the dialog. The static open() builds the dialog, starts the worker,
 * then calls start() and exec(); hiding the dialog is what ends exec().
 */
#include "DlgProgBar.h"

#include "KAuxQT.h"
#include "KObjProgress.h"
#include "KObjThread.h"
#include "KProgBar.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QString DlgProgBar::successEndMsg()
{
    return tr("Action terminée avec succès !");
}

QString DlgProgBar::errorEndMsg()
{
    return tr("Action terminée avec des erreurs !");
}

// The bar gets a null progress record when thread is null, so start() then fails with the error
// box.
DlgProgBar::DlgProgBar(bool autoClose, KObjThread* thread, const QString& title, QWidget* parent)
    : QDialog(parent), m_autoClose(autoClose), m_thread(thread),
      m_progBar(new KProgBar(thread ? thread->progress() : nullptr, this)), m_layout(new QVBoxLayout(this)),
      m_label(new QLabel(this)), m_cancel(new QPushButton(tr("Annuler"), this)),
      m_successText(successEndMsg()), m_errorText(errorEndMsg())
{
    setObjectName(QStringLiteral("DlgProgBarClass"));
    resize(301, 63);
    QFont small = font();
    small.setPointSize(9);
    setFont(small);
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->addWidget(m_label);
    m_layout->addLayout(buttons);
    // Inserted at index 0 after the label and buttons, so the bar sits above them; setImage later
    // inserts at 0 again, putting a picture above the bar.
    m_layout->insertWidget(0, m_progBar);
    m_label->hide();
    connect(m_cancel, &QPushButton::released, this, &DlgProgBar::cancelAction);
    setWindowTitle(title);
    if (m_thread) {
        connect(m_thread, &KObjThread::success, this, &DlgProgBar::stop_ok, Qt::QueuedConnection);
        connect(m_thread, &KObjThread::failure, this, &DlgProgBar::stop_bad, Qt::QueuedConnection);
    }
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    activateWindow();
}

void DlgProgBar::setImage(const QString& path)
{
    if (path.isEmpty())
        return;
    QPixmap picture(path);
    auto* image = new QLabel(this);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(picture);
    m_layout->insertWidget(0, image);
    // The height cap grows by the picture's height, so the bar and buttons still fit under the
    // picture.
    setMaximumHeight(maximumHeight() + picture.height());
}

bool DlgProgBar::start()
{
    setModal(true);
    setVisible(true);
    // The bar refuses to start without a progress record; the dialog is already visible then, and
    // open() hides it.
    if (!m_progBar->start()) {
        QMessageBox::critical(this, tr("Erreur"), m_errorText);
        return false;
    }
    return true;
}

void DlgProgBar::stop_ok()
{
    if (m_progBar->isRunning())
        m_progBar->stop();
    if (!m_autoClose)
        m_cancel->setText(tr("Ok"));
    m_progBar->setProgress(100);
    showEndText(m_successText);
    // The bar was stopped above, so cancelAction only hides the dialog here, which ends exec().
    if (m_autoClose)
        cancelAction();
}

void DlgProgBar::stop_bad()
{
    if (m_progBar->isRunning())
        m_progBar->stop();
    // A failure always keeps the dialog open so its reason can be read, whatever autoClose says.
    m_cancel->setText(tr("Ok"));
    const QString reason = m_thread && m_thread->progress() ? m_thread->progress()->getError()
                                                            : QString();
    // Example: a reason "file missing" gives the error text, a line break, then "file missing"; an
    // empty reason leaves the error text alone.
    showEndText(reason.isEmpty() ? m_errorText : m_errorText + QLatin1Char('\n') + reason);
}

void DlgProgBar::showEndText(const QString& text)
{
    m_progBar->setText(text);
    // The whole text shows: the dialog grows to it, never shrinks. The
    // layouts take the new text in now, not at their next event.
    if (QLayout* bar = m_progBar->layout())
        bar->activate();
    m_progBar->updateGeometry();
    m_layout->activate();
    // Example: at 301 by 63 with a hint of 280 by 90, the dialog becomes 301 by 90.
    resize(size().expandedTo(sizeHint()));
}

void DlgProgBar::cancelAction()
{
    if (m_progBar->isRunning()) {
        m_progBar->setText(tr("Annulation en cours..."));
        m_progBar->stop();
        m_cancel->setEnabled(false);
        m_cancel->repaint();
        if (m_thread) {
            m_thread->requestStop();
            m_thread->quit();
            // Waits m_processWait ms, which is 5000 unless setProcessWait changed it.
            if (!m_thread->wait(m_processWait)) {
                // The worker ignored the request: nothing else can end it.
                m_thread->terminate();
                m_thread->wait();
            }
        }
    }
    hide();
}

void DlgProgBar::reject()
{
    cancelAction();
    setResult(QDialog::Rejected);
}

void DlgProgBar::open(bool autoClose, KObjThread* thread, const QString& title,
                      const QString& successText, const QString& errorText, QWidget* parent,
                      const QString& imagePath)
{
    DlgProgBar dialog(autoClose, thread, title, parent);
    dialog.setSuccessMsg(successText);
    dialog.setErrorMsg(errorText);
    dialog.setImage(imagePath);
    if (thread)
        thread->start(QThread::InheritPriority);
    if (dialog.start()) {
        dialog.show();
        dialog.setFocus();
        dialog.exec();
    } else {
        dialog.hide();
    }
}
