/*
 * Builds the update window in code: a row with the installed and the new version, a status line, a
 * read-only log, a progress bar and two buttons, of which setFinished shows one at a time. The
 * buttons only re-emit clicked as cancelled() or ok(). The shown text is the only state kept: each
 * setter writes it into its widget and repaints at once, and status() and log() read it back.
 */
#include "UpdateWindowUi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
// Makes one of the two version labels: bold and centred, with an object name so it can be found
// with findChild.
QLabel* versionLabel(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// Tool plus WindowStaysOnTopHint keeps the window above the others while the update runs.
UpdateWindowUi::UpdateWindowUi(const QString& currentVersion, const QString& newVersion,
                               QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form"));
    setWindowTitle(QStringLiteral("Quelm Vantrel Update 1.1"));
    resize(255, 217);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);

    // The row reads "Version : <installed> à <new>", with stretches on both sides to keep it
    // centred; only the new version's label is kept, for setNewVersion.
    auto* versions = new QHBoxLayout;
    auto* versionText = new QLabel(tr("Version :"), this);
    versionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* to = new QLabel(tr("à"), this);
    to->setAlignment(Qt::AlignCenter);
    m_newVersion = versionLabel(newVersion, this, QStringLiteral("newVersionLabel"));
    versions->addStretch();
    versions->addWidget(versionText);
    versions->addWidget(versionLabel(currentVersion, this, QStringLiteral("currentVersionLabel")));
    versions->addWidget(to);
    versions->addWidget(m_newVersion);
    versions->addStretch();
    layout->addLayout(versions);

    m_status = new QLabel(tr("Mise à jour des fichiers..."), this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);

    m_log = new QTextEdit(this);
    m_log->setObjectName(QStringLiteral("logText"));
    m_log->setReadOnly(true);
    layout->addWidget(m_log);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    // The bar runs 0..100 until setProgressMaximum sets another maximum.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_progress);

    layout->addWidget(new QLabel(this));

    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(tr("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_ok = new QPushButton(tr("Ok"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &UpdateWindowUi::cancelled);
    connect(m_ok, &QPushButton::clicked, this, &UpdateWindowUi::ok);

    auto* versionsAction = new QAction(tr("Versions de Qt"), this);
    // Two-key sequence, Q then T, opens the Qt version box; the action is added to the window, so
    // it works with no menu.
    versionsAction->setShortcut(QKeySequence(Qt::Key_Q, Qt::Key_T));
    addAction(versionsAction);
    connect(versionsAction, &QAction::triggered, this, &UpdateWindowUi::qtVersion);
}

void UpdateWindowUi::setStatus(const QString& text)
{
    m_status->setText(text);
    // repaint() paints at once instead of at the next pass of the event loop, so the text shows
    // even while the caller keeps the loop busy; every setter below does the same.
    repaint();
}

void UpdateWindowUi::appendLog(const QString& text)
{
    // Moving to the end first puts the new line after all the text, even if the user clicked
    // elsewhere in the log; moving again keeps the last line in view.
    m_log->moveCursor(QTextCursor::End);
    m_log->insertPlainText(text + QLatin1Char('\n'));
    m_log->moveCursor(QTextCursor::End);
    repaint();
}

void UpdateWindowUi::setNewVersion(const QString& text)
{
    m_newVersion->setText(text);
    repaint();
}

void UpdateWindowUi::setFinished(bool finished)
{
    m_ok->setVisible(finished);
    m_cancel->setVisible(!finished);
    repaint();
}

void UpdateWindowUi::setProgressValue(int value)
{
    m_progress->setValue(value);
    repaint();
}

void UpdateWindowUi::setProgressMaximum(int maximum)
{
    m_progress->setMaximum(maximum);
    repaint();
}

QString UpdateWindowUi::status() const
{
    return m_status->text();
}

QString UpdateWindowUi::log() const
{
    return m_log->toPlainText();
}

// The window stays on top, so it is lowered while the modal box is open and raised again once the
// box has been closed.
void UpdateWindowUi::qtVersion(bool)
{
    lower();
    QMessageBox::information(
        this, tr("Versions de Qt"),
        tr("Version de Qt à l'exécution : %1\nVersion de Qt à la compilation : %2")
            .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)));
    raise();
}
