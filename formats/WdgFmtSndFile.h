#pragma once

#include "KVantrelProQTGlobal.h"
#include "WdgAudioFormat.h"

#include <QList>

class QComboBox;

// Format code in libsndfile's layout (major format | subtype).
typedef int KAudioFmt;

// Sample-size chooser of the formats written through libsndfile.
class KVANTRELPROQT_EXPORT WdgFmtSndFile : public WdgAudioFormat
{
    Q_OBJECT

public:
    // Pseudo-format of the compact mobile profile (ADPCM and logarithmic
    // encodings in an AIFF file).
    static const KAudioFmt MobilProfil = -1;

    WdgFmtSndFile(KAudioFmt format, QWidget* parent);

    // Selected subtype + format code (AIFF for the mobile profile); -1 when
    // the format offers no option.
    int getOptionValue() override;
    QString getOptionName() override;
    QString getFormatName() override;
    QStringList getExtensions() override;

private:
    QComboBox* m_comboBox;
    KAudioFmt m_format;
    QList<int> m_subtypes; // subtype codes in combo order
};
