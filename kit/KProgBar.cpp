/*
 * Shows a progress bar and a message line fed by a ProgThread that reads a progress record.
 * start() creates the watcher on first use and restarts it on later calls; its reports arrive
 * through queued connections and are shown only while m_watching is set, which stop() clears. The
 * destructor stops a running watcher before the unique_ptr deletes it.
 */
#include "KProgBar.h"

#include "KObjProgress.h"
#include "ProgThread.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

KProgBar::KProgBar(KObjProgress* progress, QWidget* parent)
    : QWidget(parent), m_progress(progress), m_bar(new QProgressBar(this)),
      m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("KProgBarClass"));
    // At least the height of a bar and one line; an end text of several
    // lines (a failure and its reason) makes it taller.
    setMinimumHeight(55);
    QFont small = font();
    small.setPointSize(9);
    m_bar->setFont(small);
    m_label->setFont(small);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_bar);
    layout->addWidget(m_label);
    m_bar->setValue(0);
    // The bar is disabled and shows no text until start(), so an idle bar shows no percentage.
    m_bar->setEnabled(false);
    m_bar->setTextVisible(false);
}

KProgBar::~KProgBar()
{
    if (m_watcher && m_watcher->isRunning()) {
        m_watcher->stop();
        if (!m_watcher->wait(ThreadProgressWait)) {
            m_watcher->terminate();
            m_watcher->wait();
        }
    }
}

bool KProgBar::isRunning() const
{
    return m_watcher && m_watcher->isRunning();
}

bool KProgBar::start()
{
    if (!m_progress)
        return false;
    m_bar->setTextVisible(true);
    m_bar->setEnabled(true);
    m_label->setText(m_progress->getMsg());
    m_bar->setValue(0);
    if (!m_watcher) {
        m_watcher = std::make_unique<ProgThread>(m_progress);
        // Reports still queued when the bar stops are dropped (see stop()).
        connect(
            m_watcher.get(), &ProgThread::setProgress, this,
            [this](int value) {
                if (m_watching)
                    setProgress(value);
            },
            Qt::QueuedConnection);
        connect(
            m_watcher.get(), &ProgThread::setText, this,
            [this](const QString& text) {
                if (m_watching)
                    setText(text);
            },
            Qt::QueuedConnection);
        connect(m_watcher.get(), &QThread::finished, this, &KProgBar::finishedThread,
                Qt::QueuedConnection);
    } else if (m_watcher->isRunning()) {
        // A watcher still running from an earlier start is ended hard before it is restarted.
        m_watcher->terminate();
        m_watcher->wait();
    }
    m_watching = true;
    m_watcher->start(QThread::InheritPriority);
    return true;
}

bool KProgBar::stop()
{
    if (!m_watcher)
        return true;
    m_watcher->stop();
    m_watching = false;
    m_label->setText(tr("Annulation en cours..."));
    repaint();
    return m_watcher->wait(ThreadProgressWait);
}

void KProgBar::setProgress(int value)
{
    // Example: with a range of 0 to 100, 130 shows as 100 and -5 as 0.
    m_bar->setValue(qBound(m_bar->minimum(), value, m_bar->maximum()));
    repaint();
}

void KProgBar::setText(const QString& text)
{
    m_label->setText(text);
    repaint();
}

void KProgBar::finishedThread()
{
    // A queued finished signal from an earlier run can arrive after a restart; the watcher is
    // running again then, so nothing is emitted.
    if (m_watcher && m_watcher->isFinished())
        Q_EMIT finished();
}
