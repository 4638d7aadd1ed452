#pragma once

#include "KAuxQTGlobal.h"

#include <QStringList>
#include <QWidget>

// Option widget of one audio export format. The exporter asks through this
// interface, without knowing the concrete widget, for the chosen format code
// (libsndfile layout, with 0x510000 Ogg Vorbis and 0x520000 MPEG), the
// caption of the option, the format's display name and its file extensions.
class KAUXQT_EXPORT WdgAudioFormat : public QWidget
{
    Q_OBJECT

public Q_SLOTS:
    // The full format code to write, or -1 when no option is valid.
    virtual int getOptionValue() = 0;
    // Caption of the option chooser.
    virtual QString getOptionName() = 0;
    // Display name of the format.
    virtual QString getFormatName() = 0;
    // File extensions, the preferred one first; may be empty.
    virtual QStringList getExtensions() = 0;

protected:
    explicit WdgAudioFormat(QWidget* parent) : QWidget(parent) {}
    ~WdgAudioFormat() override = default;
};
