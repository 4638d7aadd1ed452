#pragma once

#include "QuelmOLibGlobal.h"

#include <QString>

// File helpers of the engine facade.
class QUELMOLIB_EXPORT QuelmOLib
{
public:
    // The whole file as UTF-8 text; a null string when the file cannot be read.
    static QString readStreamFromFile(const QString& path);

    // Writes the text as UTF-8. The text goes to a temporary file beside the
    // destination, which replaces the destination only once everything is on
    // the disk (KReplaceFile.h): on failure (refused write, full disk) the
    // old file is intact and false is returned, with the system's reason in
    // error when given. A link is followed, and the file keeps its
    // permissions; a file that may not be written is refused.
    static bool writeStreamInFile(const QString& path, const QString& text,
                                  QString* error = nullptr);

    // Writes a one-channel copy of a two-channel audio file (each frame the
    // mean of its two samples); the destination's extension chooses its
    // format: WAV, AIFF, AU, CAF and FLAC keep the source's sample size (16
    // bits for Ogg Vorbis and MPEG sources), an Ogg name is written in Ogg
    // Vorbis and an MPEG name in MPEG layer III, so a file of any format
    // read converts under its own name. The destination may be the source
    // itself, which is then replaced. The copy takes the destination's
    // place only once it is whole: false, with the destination as it was
    // (and the source intact), when the source is not a two-channel file or
    // the conversion fails; error then says why, in words for the author.
    static bool convertStereoToMono(const QString& source, const QString& destination,
                                    QString* error = nullptr);

private:
    QuelmOLib() = delete;
};
