#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The about box: the program's picture as background, its version and the
// rights notice in the interface language.
class KWDGKIT_EXPORT DlgAbout : public QDialog
{
    Q_OBJECT

public:
    DlgAbout(const QString& image, const QString& title, const QString& version,
             const QString& iconPath, const QString& language, QWidget* parent = nullptr);

    // Runs the box modally; extra is not shown.
    static void open(QWidget* parent, const QString& image, const QString& title,
                     const QString& version, const QString& extra, const QString& language,
                     const QString& iconPath);

    QLabel* versionLabel() const { return m_version; }
    QTextEdit* notice() const { return m_notice; }
    QPushButton* okButton() const { return m_ok; }

public Q_SLOTS:
    void okAction();

private:
    QLabel* m_version;
    QTextEdit* m_notice;
    QPushButton* m_ok;
};
