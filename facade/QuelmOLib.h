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
    // destination, which replaces the destination only once everything was
    // written: on failure (refused write, full disk) the old file is intact
    // and false is returned.
    static bool writeStreamInFile(const QString& path, const QString& text);

private:
    QuelmOLib() = delete;
};
