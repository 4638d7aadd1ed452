#pragma once

#include "KVUiGlobal.h"

#include <QWidget>

class KNotMuteLevelUI;
class KStereoConvertUI;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;

// The content of the settings dialog: four tabs of options. It reads and
// writes no setting itself; the dialog fills it and reads it back. Values
// are those of VantrelParams' enumerations.
class KVUI_EXPORT KParamsUI : public QWidget
{
    Q_OBJECT

public:
    enum KParamsTab { TabGeneral = 0, TabQlmix = 1, TabConversion = 2 };

    explicit KParamsUI(QWidget* parent = nullptr);
    ~KParamsUI() override;

    // The tab index of a group of options: Qlmix 2, conversion 3, else 0.
    static int getTabIndex(KParamsTab tab);
    void openTabDefault(int index);

    // "FR" shows "Français", anything else "English".
    void setLanguage(const QString& code);
    QString getLanguage() const;

    void setUpdateSearch(int search);
    int getUpdateSearch() const;

    void setUseCnsttSelection(bool use);
    bool getUseCnsttSelection() const;
    void setUseCnsttLevel(bool use);
    bool getUseCnsttLevel() const;

    void setNotMuteLevelMode(int mode);
    int getNotMuteLevelMode() const;
    void setNotMuteMinLevel(int tenthsOfDb);
    int getNotMuteMinLevel() const;

    void setImportStereoMode(int mode);
    int getImportStereoMode() const;
    void setImportStereoConvert(int choice);
    int getImportStereoConvert() const;
    void setImportStereoSuffix(const QString& suffix);
    QString getImportStereoSuffix() const;

    // True once the language was changed: it applies at the next start.
    bool mustRestart() const { return m_mustRestart; }

    QTabWidget* tabWidget() const { return m_tabWidget; }
    QComboBox* languageBox() const { return m_langCB; }
    KStereoConvertUI* stereoConvert() const { return m_stereoConvert; }
    KNotMuteLevelUI* notMuteLevel() const { return m_notMuteLevel; }

private Q_SLOTS:
    void convertClicked_slot(int id);
    void message_restart(int index);

private:
    void initNotMuteOptions(bool show);

    QTabWidget* m_tabWidget;
    QGroupBox* m_generalGB;
    QLabel* m_langLbl;
    QComboBox* m_langCB;
    QGroupBox* m_updateGB;
    QRadioButton* m_updateRB[3];
    QButtonGroup* m_updateGroup;
    QGroupBox* m_notmuteGB;
    QLabel* m_notmuteLbl;
    KNotMuteLevelUI* m_notMuteLevel;
    QGroupBox* m_QlmixGB;
    QCheckBox* m_useCnsttSelectionCB;
    QCheckBox* m_useCnsttLevelCB;
    QGroupBox* m_importStereoGB;
    QLabel* m_importStereoLbl;
    QRadioButton* m_importStereoButt[3];
    QButtonGroup* m_importStereoGroup;
    QGroupBox* m_convertStereoGB;
    KStereoConvertUI* m_stereoConvert;
    bool m_mustRestart = false;
};
