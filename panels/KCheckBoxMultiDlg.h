#pragma once

#include "KVUiGlobal.h"
#include "VantrelParams.h"

#include <QDialog>

class KStereoConvertUI;
class QCheckBox;
class QPushButton;

// The question asked when a stereo file is to become mono: overwrite the
// file, write a new file with a suffix, or a new file under another name,
// with a box to remember the answer. The caller runs exec() and does the
// conversion.
class KVUI_EXPORT KCheckBoxMultiDlg : public QDialog
{
    Q_OBJECT

public:
    KCheckBoxMultiDlg(const QString& file, QWidget* parent = nullptr);

    // ConvertOverwrite and ConvertOtherName select their choice; any other
    // value selects the suffix choice.
    void setChoose(VantrelParams::EImportStereo choice);
    // ConvertOverwrite, ConvertSuffix or ConvertOtherName.
    VantrelParams::EImportStereo getChoose() const;
    // The "remember" box.
    bool isChecked() const;
    // The suffix field.
    QString getLineEditText() const;
    void setLineEditText(const QString& text);

    KStereoConvertUI* choices() const { return m_choices; }
    QCheckBox* checkBox() const { return m_checkBox; }
    QPushButton* acceptButton() const { return m_acceptButt; }

private:
    KStereoConvertUI* m_choices;
    QCheckBox* m_checkBox;
    QPushButton* m_acceptButt;
    QPushButton* m_rejectButt;
};
