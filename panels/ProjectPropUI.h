#pragma once

#include "EMediaSong.h"
#include "KVUiGlobal.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class KBandLinkValid;
class KCButton;
class KObjFile;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The project properties: title, author, album, year, style, copyright, the
// band's permanent link on the music site, a store link and free name/value
// properties. The panel holds no document: the main program copies it into
// the document (saveMediaSong) before a save or an export, fills it from a
// loaded document (setMediaSong) and clears it (init) when no project is
// open.
class KVUI_EXPORT ProjectPropUI : public QWidget
{
    Q_OBJECT

public:
    // Media-information keys of the two links; every other key of the
    // document's media information is a free property.
    static const QString BandLinkKey;   // "QUELMMUSIC_BANDLINK"
    static const QString ITunesLinkKey; // "iTUNES_LINK"

    explicit ProjectPropUI(QWidget* parent = nullptr);

    // Every field empty, the year 2008, no free property.
    void init();

    // The field's text: the year in decimal, the style as shown, the band
    // link only while the site accepts it (else a null string). A null
    // string for a value outside EMediaSong.
    QString getDefineInfo(EMediaSong field) const;
    // Sets the field; the year is kept within 1900-2100, the style may be
    // any text. Nothing for a value outside EMediaSong.
    void setDefineInfo(EMediaSong field, const QString& value);

    // Adds one free property; the table stays sorted by name.
    void setUserValue(const QString& label, const QString& value);
    // Names and values of the free properties, row by row.
    QStringList getUserLabels() const;
    QStringList getUserValues() const;

    // Writes the panel into the document's media information, replacing
    // what was there. False (the rest left unwritten) for a null document or
    // at the document's first refusal.
    bool saveMediaSong(KObjFile* file);
    // Fills the panel from the document. Free properties already listed
    // stay: call init first for another project. Always true.
    bool setMediaSong(KObjFile* file);

private Q_SLOTS:
    void addPropAction();
    void deleteAction();
    void modifyAction();
    void checkAction();
    void checkAction_2();
    void bandLinkChanged(const QString& text);
    void infoAction();
    void infoAction_2();

private:
    void buildForm();
    KCButton* makeHelpButton(const char* objectName);
    // The band link holds a whole address on the music site.
    bool bandLinkAcceptable() const;
    void appendRow(int row, const QString& label, const QString& value);
    void updateRowButtons();
    QString bandLinkHelp() const;

    QGroupBox* m_groupBox = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_author = nullptr;
    QLineEdit* m_copyright = nullptr;
    QLineEdit* m_album = nullptr;
    QComboBox* m_style = nullptr;
    QSpinBox* m_year = nullptr;
    QLineEdit* m_bandLink = nullptr;
    QLineEdit* m_iTunesLink = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_checkLink = nullptr;
    KCButton* m_help1 = nullptr;
    KCButton* m_help2 = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_modifyButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    KBandLinkValid* m_validator = nullptr;
};
