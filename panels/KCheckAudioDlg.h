#pragma once

#include "KVUiGlobal.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
struct KStreamFormat;

// Asks, while a project is loaded, what to do with a track whose audio file
// is missing: look for the file elsewhere ("Rechercher le Fichier"), keep
// the track without audio for now ("Garder la piste sans audio", also the
// answer of a dialog closed without a choice) or give the track up
// ("Effacer la Piste"). A replacement is accepted only when the engine can
// use it as the track's audio (and, with a stream format, when it matches
// that format); cancelling the file dialog comes back to the question. The
// caller reads the answer with getClick() and getAudioFile() once exec()
// returns.
class KVUI_EXPORT KCheckAudioDlg : public QDialog
{
    Q_OBJECT

public:
    enum ECheckAudio {
        CheckDelete = 0,   // the track is given up
        CheckRelocate = 1, // a replacement file was chosen
        CheckKeep = 2,     // the track stays, silent, and keeps its link to the missing file
    };

    explicit KCheckAudioDlg(QWidget* parent = nullptr);

    // The missing file and the track that refers to it; the answer starts
    // as CheckKeep.
    void setTrack(const QString& track, const QString& file);
    // Start directory of the file dialog.
    void setAudioDir(const QString& dir);
    // Name filter of the file dialog, and the format a replacement must
    // match (null: any file the engine can read).
    void setFilter(const QString& filter, KStreamFormat* format);

    // The chosen replacement; empty when none.
    QString getAudioFile() const { return m_audioFile; }
    ECheckAudio getClick() const { return m_click; }

    QPushButton* relocateButton() const { return m_relocateButt; }
    QPushButton* keepButton() const { return m_keepButt; }
    QPushButton* deleteButton() const { return m_deleteButt; }

private Q_SLOTS:
    void relocate_slot();
    void keep_slot();
    void delete_slot();

private:
    QString m_audioDir;
    QString m_filter;
    KStreamFormat* m_format = nullptr;
    QString m_audioFile;
    ECheckAudio m_click = CheckKeep;
    QLabel* m_labelIn1;
    QLabel* m_labelIn2;
    QPushButton* m_relocateButt;
    QPushButton* m_keepButt;
    QPushButton* m_deleteButt;
};
