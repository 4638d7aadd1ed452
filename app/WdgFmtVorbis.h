#pragma once

#include "WdgAudioFormat.h"

class QSlider;
class QSpinBox;

// Quality chooser of the Ogg Vorbis export, from -1 (smallest file) to 10
// (best sound). The flag tells which list it belongs to: true for a rendered
// mix, shown as "OGG VORBIS"; false for the interactive file, whose tracks
// it compresses.
class WdgFmtVorbis : public WdgAudioFormat
{
    Q_OBJECT

public:
    WdgFmtVorbis(bool flag, QWidget* parent);

    // 0x510100 + quality: the Ogg Vorbis code with the quality subtype
    // (0x5100FF for -1).
    int getOptionValue() override;
    QString getOptionName() override;
    QString getFormatName() override;
    QStringList getExtensions() override;

    QSpinBox* spinBox() const { return m_spinBox; }
    QSlider* slider() const { return m_slider; }

private:
    bool m_flag;
    QSlider* m_slider;
    QSpinBox* m_spinBox;
};
