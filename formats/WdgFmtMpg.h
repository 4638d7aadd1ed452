#pragma once

#include "KVantrelProQTGlobal.h"
#include "WdgAudioFormat.h"

class QComboBox;

// Bit-rate chooser of the MP3 export.
class KVANTRELPROQT_EXPORT WdgFmtMpg : public WdgAudioFormat
{
    Q_OBJECT

public:
    explicit WdgFmtMpg(QWidget* parent);

    // The selected bit rate in kbit/s OR 0x520000; -1 without a selection.
    int getOptionValue() override;
    QString getOptionName() override;
    QString getFormatName() override;
    QStringList getExtensions() override;

private:
    QComboBox* m_comboBox;
};
