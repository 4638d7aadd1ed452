#pragma once

#include "KVUiGlobal.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
struct KStreamFormat;

// Asks, while a project is loaded, what to do with a track whose audio file
// is missing: look for the file elsewhere ("Rechercher le Fichier") or give
// the track up ("Effacer la Piste"). A replacement is accepted only when
// the engine can use it as the track's audio (and, with a stream format,
// when it matches that format); the caller reads the answer with getClick()
// and getAudioFile() once exec() returns.
class KVUI_EXPORT KCheckAudioDlg : public QDialog
{
    Q_OBJECT

public:
    enum ECheckAudio {
        CheckDelete = 0,   // no replacement chosen: the track's audio is dropped
        CheckRelocate = 1, // a replacement file was chosen
    };

    explicit KCheckAudioDlg(QWidget* parent = nullptr);

    // The missing file and the track that refers to it.
    void setTrack(const QString& track, const QString& file);
    // Start directory of the file dialog.
    void setAudioDir(const QString& dir);
    // Name filter of the file dialog, and the format a replacement must
    // match (null: any file the engine can read).
    void setFilter(const QString& filter, KStreamFormat* format);

    // The chosen replacement; empty when none.
    QString getAudioFile() const { return m_audioFile; }
    ECheckAudio getClick() const;

    QPushButton* relocateButton() const { return m_relocateButt; }
    QPushButton* deleteButton() const { return m_deleteButt; }

private Q_SLOTS:
    void relocate_slot();
    void delete_slot();

private:
    // True when the engine accepts the file as a track's audio.
    bool isUsableAudio(const QString& path) const;

    QString m_audioDir;
    QString m_filter;
    KStreamFormat* m_format = nullptr;
    QString m_audioFile;
    QLabel* m_labelIn1;
    QLabel* m_labelIn2;
    QPushButton* m_relocateButt;
    QPushButton* m_deleteButt;
};
