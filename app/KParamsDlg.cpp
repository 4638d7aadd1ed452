/*
 * Builds the settings dialog and moves values between the panel and the parameters store. open
 * runs the whole cycle on a dialog of its own: load, pick the tab, run modally, and save only on
 * OK. Most values go to the parameters object; the language goes to its own settings file, and a
 * restart notice follows when it changed.
 */
#include "KParamsDlg.h"

#include "KParamsUI.h"
#include "VantrelParams.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QSettings>
#include <QVBoxLayout>

KParamsDlg::KParamsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KParamsDlgClass"));
    resize(400, 300);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(6);
    m_verticalLayout->setContentsMargins(11, 11, 11, 11);
    // The button box is laid out first; the panel is then inserted at index 0, above it.
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_verticalLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_panel = new KParamsUI(this);
    m_verticalLayout->insertWidget(0, m_panel);
    setWindowTitle(tr("Paramètres"));
    setModal(true);
}

bool KParamsDlg::open(int tabIndex, VantrelParams* params, QWidget* parent)
{
    // The dialog lives on the stack, so nothing of it outlives the call.
    KParamsDlg dialog(parent);
    dialog.load(params);
    dialog.panel()->openTabDefault(tabIndex);
    dialog.show();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.save(params);
    return true;
}

void KParamsDlg::load(VantrelParams* params)
{
    m_panel->setImportStereoMode(params->importStereo());
    m_panel->setImportStereoConvert(params->importStereoConvert());
    m_panel->setImportStereoSuffix(params->importStereoSuffix());
    m_panel->setLanguage(params->language());
    m_panel->setUpdateSearch(params->updateSearch());
    m_panel->setUseCnsttSelection(params->useCnsttSelection());
    m_panel->setUseCnsttLevel(params->useCnsttLevel());
    m_panel->setNotMuteLevelMode(params->notMuteLevelMode());
    m_panel->setNotMuteMinLevel(params->notMuteMinLevel());
}

void KParamsDlg::save(VantrelParams* params)
{
    params->setImportStereo(m_panel->getImportStereoMode());
    params->setImportStereoConvert(m_panel->getImportStereoConvert());
    // The suffix is stored only with the suffix conversion mode; with any other mode the stored
    // suffix stays as it was.
    if (m_panel->getImportStereoConvert() == VantrelParams::ConvertSuffix)
        params->setImportStereoSuffix(m_panel->getImportStereoSuffix());

    const QString languageFile = VantrelParams::languageFilePath();
    // The language is never handed to params, so params->language() keeps the value loaded at
    // start, which the restart check below relies on.
    QSettings language(languageFile, QSettings::IniFormat);
    language.setValue(QStringLiteral("LANG"), m_panel->getLanguage());
    language.sync();
    // sync writes at once, so its status tells whether the file could be written; a failure only
    // warns, and the remaining values are still saved.
    if (language.status() != QSettings::NoError)
        QMessageBox::warning(this, tr("Paramètres"),
                             tr("Impossible d'enregistrer la langue dans : %1").arg(languageFile));

    params->setUpdateSearch(m_panel->getUpdateSearch());
    params->setUseCnsttSelection(m_panel->getUseCnsttSelection());
    params->setUseCnsttLevel(m_panel->getUseCnsttLevel());
    params->setNotMuteLevelMode(m_panel->getNotMuteLevelMode());
    params->setNotMuteMinLevel(m_panel->getNotMuteMinLevel());

    // The panel flags any change of the language box, also the one made
    // while it was filled: only a language other than this run's needs a restart.
    if (m_panel->mustRestart() && m_panel->getLanguage() != params->language())
        QMessageBox::information(
            this, tr("Paramètres"),
            tr("Le redémarrage du logiciel est nécessaire pour prendre en compte les changements."));
}
