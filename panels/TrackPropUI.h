#pragma once

#include "KVUiGlobal.h"

#include <QString>
#include <QWidget>

class KCtrlFile;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TrackPlayer;

// The properties of one track: its name, its audio file with the file's
// details, "Convertir en mono", the "always on" and "invisible" flags and a
// small player. It changes nothing itself: its signals go to whoever shows
// it, and that one fills it through the setters.
class KVUI_EXPORT TrackPropUI : public QWidget
{
    Q_OBJECT

public:
    TrackPropUI(KCtrlFile* document, QWidget* parent = nullptr);
    ~TrackPropUI() override;

    // Empties the fields and value labels and clears both flags; the current
    // name is kept.
    void reset();
    QString getName() const;
    QString getFilePath() const;
    // Enables or disables both flags.
    void setContraintsEnabled(bool enabled);

    TrackPlayer* trackPlayer() const { return m_player; }
    QLineEdit* nameEdit() const { return m_nameLE; }
    QLineEdit* fileEdit() const { return m_fileLE; }
    QToolButton* fileButton() const { return m_fileButton; }
    QPushButton* monoButton() const { return m_monoConvertButt; }
    QCheckBox* notMuteCheckBox() const { return m_checkBoxNotMute; }
    QCheckBox* invisibleCheckBox() const { return m_checkBoxVisible; }

Q_SIGNALS:
    void buttonFileClicked();
    void nameChanged(const QString& oldName, const QString& newName);
    void isStereo(bool stereo);
    void trkCheckBoxChanged(const QString& track, bool checked);
    void visibleChanged(const QString& track, bool visible);
    void filePathChanged(const QString& track);

public Q_SLOTS:
    void stop();
    void setName(const QString& name);
    void setFilePath(const QString& path);
    void setFormat(const QString& format);
    void setSize(int samples);
    void setChannels(int channels);
    void setBits(int bits);
    void setKBPS(const QString& kbps);
    void setRate(double hz);
    void setLength(double sec);
    // The size of the file named in the file field (0 when it is missing).
    void setFileSize();
    // Only stereo files can be converted to mono.
    void setStereo(bool stereo);
    void setCheckNotMute(bool notMute);
    void setTrackVisible(bool visible);

private Q_SLOTS:
    void nameLE_slot();
    void convertMono_slot();
    void checkBox_slot();
    void invisible_slot();

private:
    void buildForm(KCtrlFile* document);

    TrackPlayer* m_player = nullptr;
    QString m_name;
    QLineEdit* m_nameLE = nullptr;
    QLineEdit* m_fileLE = nullptr;
    QToolButton* m_fileButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QGroupBox* m_infoGB = nullptr;
    QLabel* m_bitsTitle = nullptr;
    QLabel* m_sizeLbl = nullptr;
    QLabel* m_channelsLbl = nullptr;
    QLabel* m_lengthLbl = nullptr;
    QLabel* m_bitsLbl = nullptr;
    QLabel* m_formatLbl = nullptr;
    QLabel* m_rateLbl = nullptr;
    QLabel* m_fileSizeLbl = nullptr;
    QGroupBox* m_paramGB = nullptr;
    QPushButton* m_monoConvertButt = nullptr;
    QCheckBox* m_checkBoxNotMute = nullptr;
    QCheckBox* m_checkBoxVisible = nullptr;
};
