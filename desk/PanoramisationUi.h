#pragma once

#include "KVUiProGlobal.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QSlider;

// One pan position from full left to full right, with an optional choice
// between a mono and a stereo export.
class KVUIPRO_EXPORT PanoramisationUi : public QWidget
{
    Q_OBJECT

public:
    enum Channel {
        ChannelMono = 0,
        ChannelStereo = 1,
    };

    explicit PanoramisationUi(QWidget* parent = nullptr);

    // Pan from -1.0 (left) to 1.0 (right).
    void setValuePano(double value);
    // The pan with its fraction dropped: -1, 0 or 1.
    int getValue() const;
    // Shows the export choice; in mono the stereo choice is disabled.
    void setMode(Channel channel);
    Channel getChannel() const;

    QLabel* valueLabel() const { return m_label; }
    QSlider* slider() const { return m_slider; }
    QRadioButton* monoButton() const { return m_mono; }
    QRadioButton* stereoButton() const { return m_stereo; }

Q_SIGNALS:
    void panoValueChanged(double value);
    void modeStereo(bool stereo);

public Q_SLOTS:
    void userValueChanged(int position);
    void changeTick();

private:
    QLabel* m_label;
    QSlider* m_slider;
    QRadioButton* m_mono;
    QRadioButton* m_stereo;
    QButtonGroup* m_channels;
};
