/*
 * The dialog is reused for each missing file: setTrack shows the file and track and resets the
 * answer, each of the three buttons stores an answer and accepts, and the caller reads the answer
 * after exec(). Only the search button can leave the dialog open, looping between the file dialog
 * and an error message until a usable file is picked or the search is cancelled.
 */
#include "KCheckAudioDlg.h"

#include "KObjFile.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

KCheckAudioDlg::KCheckAudioDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_labelIn1(new QLabel(this)), m_labelIn2(new QLabel(this)),
      m_relocateButt(new QPushButton(tr("Rechercher le Fichier"), this)),
      m_keepButt(new QPushButton(tr("Garder la piste sans audio"), this)),
      m_deleteButt(new QPushButton(tr("Effacer la Piste"), this))
{
    setObjectName(QStringLiteral("KCheckAudioDlg"));
    setWindowTitle(tr("Chargement d'un projet Quelm"));
    auto* label1 = new QLabel(tr("Fichier audio incorrect : "), this);
    label1->setObjectName(QStringLiteral("label1"));
    auto* label2 = new QLabel(tr("Dans la Piste : "), this);
    label2->setObjectName(QStringLiteral("label2"));
    m_labelIn1->setObjectName(QStringLiteral("labelIn1"));
    // The missing file's path can be selected and copied, so the user can look for it by hand.
    m_labelIn1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labelIn2->setObjectName(QStringLiteral("labelIn2"));
    m_relocateButt->setObjectName(QStringLiteral("relocateButt"));
    m_keepButt->setObjectName(QStringLiteral("keepButt"));
    m_deleteButt->setObjectName(QStringLiteral("deleteButt"));
    // Enter starts a search for the file.
    m_relocateButt->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_labelIn1, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_labelIn2, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_relocateButt);
    buttons->addWidget(m_keepButt);
    buttons->addWidget(m_deleteButt);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Each button acts on release; every slot writes m_click before accept(), so the answer is set
    // when exec() returns.
    connect(m_relocateButt, &QPushButton::released, this, &KCheckAudioDlg::relocate_slot);
    connect(m_keepButt, &QPushButton::released, this, &KCheckAudioDlg::keep_slot);
    connect(m_deleteButt, &QPushButton::released, this, &KCheckAudioDlg::delete_slot);
}

void KCheckAudioDlg::setTrack(const QString& track, const QString& file)
{
    m_labelIn1->setText(file);
    m_labelIn2->setText(track);
    // Clears the previous track's answer so a dialog reused for the next track does not report an
    // old replacement.
    m_audioFile.clear();
    m_click = CheckKeep;
}

void KCheckAudioDlg::setAudioDir(const QString& dir)
{
    m_audioDir = dir;
}

void KCheckAudioDlg::setFilter(const QString& filter, KStreamFormat* format)
{
    m_filter = filter;
    m_format = format;
}

void KCheckAudioDlg::relocate_slot()
{
    const QString title = tr("Rechercher Fichier Audio");
    for (;;) {
        // Each round reopens in the same start directory with the same filter.
        const QString chosen = QFileDialog::getOpenFileName(this, title, m_audioDir, m_filter);
        // A cancelled search is no answer: the question stays.
        if (chosen.isEmpty())
            return;
        // The check uses the format given by setFilter.
        if (KObjFile::isUsableAudio(chosen, m_format)) {
            m_audioFile = chosen;
            m_click = CheckRelocate;
            accept();
            return;
        }
        // After the error the loop opens the file dialog again.
        QMessageBox::critical(this, title, tr("Fichier audio non supporté !"), QMessageBox::Ok);
    }
}

void KCheckAudioDlg::keep_slot()
{
    m_audioFile.clear();
    m_click = CheckKeep;
    accept();
}

void KCheckAudioDlg::delete_slot()
{
    m_audioFile.clear();
    m_click = CheckDelete;
    accept();
}
