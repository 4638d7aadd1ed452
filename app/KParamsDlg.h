#pragma once

#include <QDialog>

class KParamsUI;
class QDialogButtonBox;
class QVBoxLayout;
class VantrelParams;

// The settings dialog: the parameters panel over OK and Cancel. It loads
// the panel from the settings and, when confirmed, writes the panel's
// values back (the interface language into "lang.ini").
class KParamsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KParamsDlg(QWidget* parent = nullptr);

    // Runs the dialog on tab `tabIndex`. True when the user confirmed and
    // the values were written; false, nothing written, when cancelled.
    static bool open(int tabIndex, VantrelParams* params, QWidget* parent);

    void load(VantrelParams* params);
    void save(VantrelParams* params);
    KParamsUI* panel() const { return m_panel; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

private:
    QVBoxLayout* m_verticalLayout;
    QDialogButtonBox* m_buttonBox;
    KParamsUI* m_panel;
};
