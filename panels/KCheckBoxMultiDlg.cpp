/*
 * Fills a four-choice KStereoConvertUI whose choices are numbered 1 to 4, and maps those numbers
 * to and from VantrelParams::EImportStereo. The suffix choice is preselected with "_mono" until
 * setChoose or setLineEditText change it.
 */
#include "KCheckBoxMultiDlg.h"

#include "KStereoConvertUI.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

KCheckBoxMultiDlg::KCheckBoxMultiDlg(const QString& file, QWidget* parent)
    : QDialog(parent), m_choices(new KStereoConvertUI(this)),
      m_checkBox(new QCheckBox(tr("Se souvenir de ma réponse"), this)),
      m_acceptButt(new QPushButton(tr("Ok"), this)),
      m_rejectButt(new QPushButton(tr("Annuler"), this))
{
    setObjectName(QStringLiteral("KCheckBoxMultiDlg"));
    setWindowTitle(tr("Conversion d'une piste stéréo en mono"));
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_acceptButt->setObjectName(QStringLiteral("acceptButt"));
    m_rejectButt->setObjectName(QStringLiteral("rejectButt"));

    const QFileInfo info(file);
    // The prompt shows the absolute path, whatever form of path the caller passed.
    m_choices->setFirstLabel(tr("Pour convertir le fichier stéréo \"") + info.absoluteFilePath() +
                             QStringLiteral("\"\n") + tr("en mono, vous souhaitez :"));
    m_choices->setText(1, tr("Écraser le fichier stéréo existant"));
    m_choices->setText(2, tr("Créer un nouveau fichier avec un suffixe : "));
    // These are the texts before and after the suffix field: for "/a/song.final.wav" they are
    // "/a/song.final" and ".wav", so the default suffix shows the new file as
    // "/a/song.final_mono.wav".
    m_choices->setLabels(info.absolutePath() + QLatin1Char('/') + info.completeBaseName(),
                         QLatin1Char('.') + info.suffix());
    m_choices->setLineEditText(QStringLiteral("_mono"));
    m_choices->setText(3, tr("Créer un nouveau fichier avec un autre nom"));
    m_choices->setText(4, QString());
    m_choices->setChoose(2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_acceptButt);
    buttons->addWidget(m_rejectButt);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_choices);
    layout->addWidget(m_checkBox);
    layout->addLayout(buttons);
    m_acceptButt->setDefault(true);

    // Ok and Annuler only close the dialog; the caller reads the choice, the suffix and the box
    // afterwards.
    connect(m_acceptButt, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_rejectButt, &QPushButton::clicked, this, &QDialog::reject);
}

void KCheckBoxMultiDlg::setChoose(VantrelParams::EImportStereo choice)
{
    // ConvertSuffix and any other value fall to choice 2, matching the preselection made in the
    // constructor.
    switch (choice) {
    case VantrelParams::ConvertOverwrite:
        m_choices->setChoose(1);
        break;
    case VantrelParams::ConvertOtherName:
        m_choices->setChoose(3);
        break;
    default:
        m_choices->setChoose(2);
        break;
    }
}

VantrelParams::EImportStereo KCheckBoxMultiDlg::getChoose() const
{
    // Choices 3 and 4, and any other number the widget returns, all read as ConvertOtherName.
    switch (m_choices->getChoose()) {
    case 1:
        return VantrelParams::ConvertOverwrite;
    case 2:
        return VantrelParams::ConvertSuffix;
    default:
        return VantrelParams::ConvertOtherName;
    }
}

bool KCheckBoxMultiDlg::isChecked() const
{
    return m_checkBox->isChecked();
}

QString KCheckBoxMultiDlg::getLineEditText() const
{
    return m_choices->getLineEditText();
}

void KCheckBoxMultiDlg::setLineEditText(const QString& text)
{
    m_choices->setLineEditText(text);
}
