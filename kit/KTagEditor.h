#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>
#include <QStringList>

class QGridLayout;
class QLineEdit;

// Shows and edits the tags of an audio file.
class KWDGKIT_EXPORT KTagEditor : public QDialog
{
    Q_OBJECT

public:
    explicit KTagEditor(QWidget* parent = nullptr);

    // Each sets a field; a field not editable is read-only.
    void setFile(const QString& text, bool editable);
    void setTitle(const QString& text, bool editable);
    void setArtist(const QString& text, bool editable);
    void setBitrate(const QString& text, bool editable);
    void setAlbum(const QString& text, bool editable);
    void setYear(const QString& text, bool editable);
    void setGenre(const QString& text, bool editable);
    void setCopyright(const QString& text, bool editable);
    QString getTitle() const;
    QString getArtist() const;
    QString getAlbum() const;
    QString getYear() const;
    QString getGenre() const;
    QString getCopyright() const;
    // Names and values alternating: one row per pair.
    void setExtendedTags(const QStringList& tags);

    QGridLayout* extendedTags() const { return m_extended; }

private:
    QLineEdit* addField(const QString& label, const QString& unit = QString());

    QGridLayout* m_fields;
    QGridLayout* m_extended;
    QLineEdit* m_file;
    QLineEdit* m_title;
    QLineEdit* m_artist;
    QLineEdit* m_bitrate;
    QLineEdit* m_album;
    QLineEdit* m_year;
    QLineEdit* m_genre;
    QLineEdit* m_copyright;
};
