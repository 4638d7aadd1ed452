/*
 * Builds a four-tab options page (General, Tracks, Qlmix, Conversion) from small helpers that name
 * each widget and append it to a vertical layout. Each setter turns a VantrelParams value into a
 * checked button, a combo index or a text, and each getter reads the widgets back. Unknown input
 * falls to a default choice rather than leaving the shown state unchanged. Track and stereo
 * options are delegated to KNotMuteLevelUI and KStereoConvertUI, and changes of the language combo
 * raise a restart flag that the dialog can query.
 */
#include "KParamsUI.h"

#include "KNotMuteLevelUI.h"
#include "KStereoConvertUI.h"
#include "VantrelParams.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Every page gets a vertical layout at once, so addGroup and the stretch calls below can use
// page->layout() and cast it to QVBoxLayout.
QWidget* addTab(QTabWidget* tabs, const char* objectName, const QString& title)
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QLatin1String(objectName));
    new QVBoxLayout(page);
    tabs->addTab(page, title);
    return page;
}

// Groups likewise get a vertical layout, which addTo appends into.
QGroupBox* addGroup(QWidget* page, const char* objectName, const QString& title)
{
    auto* group = new QGroupBox(title, page);
    group->setObjectName(QLatin1String(objectName));
    new QVBoxLayout(group);
    page->layout()->addWidget(group);
    return group;
}

// Returns the widget with its own type, so creating, naming, placing and storing it in a member
// fit in one expression.
template <typename W>
W* addTo(QGroupBox* group, W* widget, const char* objectName)
{
    widget->setObjectName(QLatin1String(objectName));
    group->layout()->addWidget(widget);
    return widget;
}
} // namespace

KParamsUI::KParamsUI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KParamsUI"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabWidget);

    // General: language and updates.
    QWidget* general = addTab(m_tabWidget, "tabGeneral", tr("Général"));
    m_generalGB = addGroup(general, "generalGB", tr("Général"));
    auto* languageRow = new QHBoxLayout;
    m_langLbl = new QLabel(tr("Langue"), m_generalGB);
    m_langLbl->setObjectName(QStringLiteral("langLbl"));
    m_langCB = new QComboBox(m_generalGB);
    m_langCB->setObjectName(QStringLiteral("langCB"));
    languageRow->addWidget(m_langLbl);
    languageRow->addWidget(m_langCB, 1);
    // The cast holds because addGroup always installs a QVBoxLayout. The row gives the stretch to
    // the combo, so the label keeps its natural width.
    static_cast<QVBoxLayout*>(m_generalGB->layout())->addLayout(languageRow);
    m_updateGB = addGroup(general, "updateGB", tr("Mise à jour"));
    m_updateGroup = new QButtonGroup(this);
    const QString updateTexts[3] = {
        tr("Vérifier et télécharger les mises à jour automatiquement au démarrage"),
        tr("Vérifier les mises à jour au démarrage sans les télécharger"),
        tr("Vérifier les mises à jour manuellement"),
    };
    const char* updateNames[3] = {"updateRB1", "updateRB2", "updateRB3"};
    // Button ids run 1 to 3 in display order; the setters and getters below address the buttons by
    // array index, not by id.
    for (int k = 0; k < 3; ++k) {
        m_updateRB[k] = addTo(m_updateGB, new QRadioButton(updateTexts[k], m_updateGB),
                              updateNames[k]);
        m_updateGroup->addButton(m_updateRB[k], k + 1);
    }
    // The stretch keeps the groups packed at the top of the tab.
    static_cast<QVBoxLayout*>(general->layout())->addStretch(1);

    // Tracks: the minimum level of tracks always on.
    QWidget* tracks = addTab(m_tabWidget, "tabTracks", tr("Pistes"));
    // Left untitled here; initNotMuteOptions sets the title and the label text.
    m_notmuteGB = addGroup(tracks, "notmuteGB", QString());
    m_notmuteLbl = addTo(m_notmuteGB, new QLabel(m_notmuteGB), "notmuteLbl");
    m_notmuteLbl->setWordWrap(true);
    m_notMuteLevel = addTo(m_notmuteGB, new KNotMuteLevelUI(m_notmuteGB), "notMuteLevelUI");
    static_cast<QVBoxLayout*>(tracks->layout())->addStretch(1);

    // Qlmix: what applies while a Qlmix is edited.
    QWidget* qlmix = addTab(m_tabWidget, "tabQlmix", QStringLiteral("Qlmix"));
    m_QlmixGB = addGroup(qlmix, "QlmixGB", QStringLiteral("Qlmix"));
    m_useCnsttSelectionCB = addTo(
        m_QlmixGB,
        new QCheckBox(tr("Activer les contraintes de sélection pendant la création des Qlmix"),
                      m_QlmixGB),
        "useCnsttSelectionCB");
    m_useCnsttLevelCB = addTo(
        m_QlmixGB,
        new QCheckBox(tr("Activer les régles de volume pendant la création des Qlmix"), m_QlmixGB),
        "useCnsttLevelCB");
    static_cast<QVBoxLayout*>(qlmix->layout())->addStretch(1);

    // Conversion: stereo files met while importing.
    QWidget* conversion = addTab(m_tabWidget, "tabConversion", tr("Conversion"));
    m_importStereoGB = addGroup(conversion, "importStereoGB", tr("Import Stéréo"));
    m_importStereoLbl = addTo(m_importStereoGB,
                              new QLabel(tr("Lors de l'import d'un fichier stéréo :"), m_importStereoGB),
                              "importStereoLbl");
    m_importStereoGroup = new QButtonGroup(this);
    const QString importTexts[3] = {
        tr("toujours me demander quoi faire"),
        tr("conserver le fichier stéréo"),
        tr("toujours convertir le fichier stéréo en mono"),
    };
    const char* importNames[3] = {"importStereoButt1", "importStereoButt2", "importStereoButt3"};
    for (int k = 0; k < 3; ++k) {
        m_importStereoButt[k] = addTo(
            m_importStereoGB, new QRadioButton(importTexts[k], m_importStereoGB), importNames[k]);
        m_importStereoGroup->addButton(m_importStereoButt[k], k + 1);
    }
    m_convertStereoGB = addGroup(conversion, "convertStereoGB", tr("Conversion Stéréo"));
    m_stereoConvert =
        addTo(m_convertStereoGB, new KStereoConvertUI(m_convertStereoGB), "stereoConvertUI");
    m_stereoConvert->setFirstLabel(tr("Lors d'une conversion d'un fichier stéréo en mono : "));
    m_stereoConvert->setText(1, tr("toujours écraser le fichier stéréo existant"));
    m_stereoConvert->setText(2, tr("toujours créer un nouveau fichier avec un suffix "));
    // setLabels fills the text before and after choice 2's suffix field, so that row reads as an
    // example path, then the suffix, then .wav.
    m_stereoConvert->setLabels(tr("ex : ~/Musique/MonFichierAudio"), QStringLiteral(".wav"));
    m_stereoConvert->setText(3, tr("toujours créer un nouveau fichier avec un autre nom"));
    m_stereoConvert->setText(4, tr("toujours me demander quoi faire"));
    static_cast<QVBoxLayout*>(conversion->layout())->addStretch(1);

    // Defaults before the dialog fills anything: automatic download, ask on import, first tab.
    m_updateRB[0]->setChecked(true);
    m_importStereoButt[0]->setChecked(true);
    m_tabWidget->setCurrentIndex(0);
    // The items are added before the connect below. Adding the first item moves the index from -1
    // to 0 and emits currentIndexChanged, which must not mark a restart.
    m_langCB->addItem(QStringLiteral("Français"));
    m_langCB->addItem(QStringLiteral("English"));
    initNotMuteOptions(true);

    connect(m_importStereoGroup, &QButtonGroup::idClicked, this, &KParamsUI::convertClicked_slot);
    // From here on, any change of index, whether by the user or by setLanguage, sets
    // m_mustRestart. Setting the index already shown emits nothing.
    connect(m_langCB, &QComboBox::currentIndexChanged, this, &KParamsUI::message_restart);
}

KParamsUI::~KParamsUI() = default;

// Maps the enum to the tab's position, which differs because the Tracks tab sits at index 1:
// TabQlmix (1) gives 2, TabConversion (2) gives 3, and TabGeneral gives 0.
int KParamsUI::getTabIndex(KParamsTab tab)
{
    switch (tab) {
    case TabQlmix:
        return 2;
    case TabConversion:
        return 3;
    default:
        return 0;
    }
}

void KParamsUI::openTabDefault(int index)
{
    m_tabWidget->setCurrentIndex(index);
}

void KParamsUI::setLanguage(const QString& code)
{
    // Only the exact code FR picks French. Any other code, for example de, shows English, and
    // getLanguage then returns EN.
    m_langCB->setCurrentIndex(code == QLatin1String("FR") ? 0 : 1);
}

QString KParamsUI::getLanguage() const
{
    return m_langCB->currentIndex() == 0 ? QStringLiteral("FR") : QStringLiteral("EN");
}

void KParamsUI::setUpdateSearch(int search)
{
    // Values other than the two named ones, including UpdateAutoDownload, check the first button.
    if (search == VantrelParams::UpdateCheckAtStartup)
        m_updateRB[1]->setChecked(true);
    else if (search == VantrelParams::UpdateManual)
        m_updateRB[2]->setChecked(true);
    else
        m_updateRB[0]->setChecked(true);
}

int KParamsUI::getUpdateSearch() const
{
    // Reading mirrors the setter: the first button, or no button checked, gives
    // UpdateAutoDownload.
    if (m_updateRB[1]->isChecked())
        return VantrelParams::UpdateCheckAtStartup;
    if (m_updateRB[2]->isChecked())
        return VantrelParams::UpdateManual;
    return VantrelParams::UpdateAutoDownload;
}

void KParamsUI::setUseCnsttSelection(bool use)
{
    m_useCnsttSelectionCB->setChecked(use);
}

bool KParamsUI::getUseCnsttSelection() const
{
    return m_useCnsttSelectionCB->isChecked();
}

void KParamsUI::setUseCnsttLevel(bool use)
{
    m_useCnsttLevelCB->setChecked(use);
}

bool KParamsUI::getUseCnsttLevel() const
{
    return m_useCnsttLevelCB->isChecked();
}

void KParamsUI::setNotMuteLevelMode(int mode)
{
    m_notMuteLevel->setNotMuteLevelMode(mode);
}

int KParamsUI::getNotMuteLevelMode() const
{
    return m_notMuteLevel->getNotMuteLevelMode();
}

void KParamsUI::setNotMuteMinLevel(int tenthsOfDb)
{
    m_notMuteLevel->setMinLevel(tenthsOfDb);
}

int KParamsUI::getNotMuteMinLevel() const
{
    return m_notMuteLevel->getMinLevelCB();
}

void KParamsUI::setImportStereoMode(int mode)
{
    // ImportAsk and any unknown mode check the first button.
    if (mode == VantrelParams::ImportNeverConvert)
        m_importStereoButt[1]->setChecked(true);
    else if (mode == VantrelParams::ImportAlwaysConvert)
        m_importStereoButt[2]->setChecked(true);
    else
        m_importStereoButt[0]->setChecked(true);
}

int KParamsUI::getImportStereoMode() const
{
    // Buttons are tested from last to first; when neither of the last two is checked, the result
    // is ImportAsk.
    if (m_importStereoButt[2]->isChecked())
        return VantrelParams::ImportAlwaysConvert;
    if (m_importStereoButt[1]->isChecked())
        return VantrelParams::ImportNeverConvert;
    return VantrelParams::ImportAsk;
}

void KParamsUI::setImportStereoConvert(int choice)
{
    // Maps VantrelParams choices to KStereoConvertUI's choices 1 to 4. ConvertAsk and unknown
    // values go to choice 4, the ask option.
    switch (choice) {
    case VantrelParams::ConvertOverwrite:
        m_stereoConvert->setChoose(1);
        break;
    case VantrelParams::ConvertSuffix:
        m_stereoConvert->setChoose(2);
        break;
    case VantrelParams::ConvertOtherName:
        m_stereoConvert->setChoose(3);
        break;
    default:
        m_stereoConvert->setChoose(4);
        break;
    }
}

int KParamsUI::getImportStereoConvert() const
{
    // getChoose returns 4 whenever none of choices 1 to 3 is checked, so that case falls to
    // ConvertAsk.
    switch (m_stereoConvert->getChoose()) {
    case 1:
        return VantrelParams::ConvertOverwrite;
    case 2:
        return VantrelParams::ConvertSuffix;
    case 3:
        return VantrelParams::ConvertOtherName;
    default:
        return VantrelParams::ConvertAsk;
    }
}

void KParamsUI::setImportStereoSuffix(const QString& suffix)
{
    m_stereoConvert->setLineEditText(suffix);
}

QString KParamsUI::getImportStereoSuffix() const
{
    return m_stereoConvert->getLineEditText();
}

void KParamsUI::convertClicked_slot(int)
{
    // The import mode is read back when the dialog is confirmed.
}

void KParamsUI::message_restart(int)
{
    // Nothing in this class clears the flag, so it stays true for the widget's life once the
    // language has changed.
    m_mustRestart = true;
}

// show hides or shows the Tracks group and its label together; the texts are set again on every
// call.
void KParamsUI::initNotMuteOptions(bool show)
{
    m_notmuteGB->setVisible(show);
    m_notmuteLbl->setVisible(show);
    m_notmuteGB->setTitle(tr("Pistes toujours allumées"));
    m_notmuteLbl->setText(tr("Lors de la selection de l'option \"toujours allumée\" sur une piste :"));
}
