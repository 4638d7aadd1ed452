#pragma once

#include "KVUiGlobal.h"

#include <QDialog>
#include <QAbstractItemModel>
#include <QStringList>

class KCtrlFile;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QToolButton;

enum DlgNGMode {
    NGCreate = 0,
    NGModify = 1,
};

// Creates a group (name, place in the tree, elements, play counts, "always
// on") or modifies one. The first entry of the location box stands for the
// top of the tree; it is never handed to the document as a group name.
//
// Modify mode: call setEltInGrp, setMinMaxPlay, setParent and setName, in
// that order, before exec(). The dialog makes the changes itself; exec()
// gives 1 on success, 0 otherwise.
class KVUI_EXPORT DlgNewGroupUI : public QDialog
{
    Q_OBJECT

public:
    // The caption of the top of the tree in the location box, translated.
    static QString topLocation();

    // The parent is required: the dialog takes its font.
    DlgNewGroupUI(KCtrlFile* document, DlgNGMode mode, QWidget* parent);
    ~DlgNewGroupUI() override;

    // Runs a create dialog on the selection: a group first in it becomes the
    // location, otherwise the names are the new group's elements. 1 when a
    // group was created, 0 otherwise.
    static int openCreateDlg(KCtrlFile* document, QWidget* parent, const QStringList& selection);

    void setEltInGrp(const QStringList& elements);
    void setMinMaxPlay(int min, int max);
    // The group's parent group; empty (or the top caption) for the top.
    void setParent(const QString& location);
    using QDialog::setParent;
    void setName(const QString& name);

    // The form's widgets, by their object names.
    QLineEdit* nameLineEdit() const { return m_nameLineEdit; }
    QComboBox* comboBox() const { return m_comboBox; }
    QListView* trackList() const { return m_trackList; }
    QListView* groupList() const { return m_groupList; }
    QListView* eltList() const { return m_eltList; }
    QToolButton* addTrackButton() const { return m_addTrackButton; }
    QToolButton* addGrpButton() const { return m_addGrpButton; }
    QToolButton* removeEltButton() const { return m_removeEltButton; }
    QSpinBox* minSpinBox() const { return m_minSpinBox; }
    QSpinBox* maxSpinBox() const { return m_maxSpinBox; }
    QCheckBox* checkBox() const { return m_checkBox; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    // The rows of a list (0 without a model).
    static QStringList listItems(QListView* list);

protected:
    // Drops on the element list move names in as the arrow buttons do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void okCreate_clicked();
    void okModify_clicked();
    void cancel_clicked();
    void addTrack_clicked();
    void addGroup_clicked();
    void removeElt_clicked();
    void nameChanged(const QString& text);
    void minSpinBox_changed(int value);
    void maxSpinBox_changed(int value);
    void comBox_changed(const QString& location);
    void checkBox_slot(int state);

private:
    void buildForm();
    bool nameIsValid() const;
    void updateOkButton();
    // The chosen location: a group name, or "" for the top of the tree.
    QString currentLocation() const;
    // Selects the location box entry of a group ("" for the top).
    bool selectLocation(const QString& location);
    // Ends exec() with result 0 (hidden, rejected emitted).
    void closeRefused();

    int listCount(QListView* list) const;
    void clearList(QListView* list);
    void addEltInList(const QStringList& names, QListView* list);
    void removeEltFromList(const QStringList& names, QListView* list);
    QStringList getListFormIndexes(const QModelIndexList& indexes, QListView* list) const;
    void moveToEltList(QListView* list);
    // Sets both play-count maxima to the elements' count and enables what
    // needs elements.
    void elementsCountChanged(int added);

    KCtrlFile* m_document;
    DlgNGMode m_mode;
    int m_initialMin = 0;
    int m_initialMax = 0;
    QString m_initialName;
    QString m_initialLocation; // "" for the top
    QStringList m_availableGroups;
    QStringList m_initialElements;

    QLabel* m_label1 = nullptr;
    QLineEdit* m_nameLineEdit = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_comboBox = nullptr;
    QGroupBox* m_groupBox1 = nullptr;
    QLabel* m_label3 = nullptr;
    QListView* m_trackList = nullptr;
    QLabel* m_label5 = nullptr;
    QListView* m_groupList = nullptr;
    QLabel* m_label4 = nullptr;
    QListView* m_eltList = nullptr;
    QToolButton* m_addTrackButton = nullptr;
    QToolButton* m_addGrpButton = nullptr;
    QToolButton* m_removeEltButton = nullptr;
    QGroupBox* m_groupBox2 = nullptr;
    QLabel* m_label6 = nullptr;
    QSpinBox* m_minSpinBox = nullptr;
    QLabel* m_label7 = nullptr;
    QSpinBox* m_maxSpinBox = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
