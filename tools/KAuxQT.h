#pragma once

#include "KAuxQTGlobal.h"

#include <QString>
#include <QStringList>

class QFont;
class QWidget;

// Static helpers shared by every part of the user interface.
class KAUXQT_EXPORT KAuxQT
{
public:
    // Appends one line to the program's log, a text file in the user's data
    // folder ("quelm.log"), opened on first use. With echo set the line also
    // goes to stderr. Safe to call from any thread.
    static void log(const QString& text, bool echo = false);
    // Closes the log; a later log() opens it again.
    static void closelog();
    // Full path of the log file.
    static QString logPath();

    // The first argument naming an existing project file (".qlprj", or the
    // older ".qpr"), or an empty string when there is none.
    static QString searchFileInList(const QStringList& arguments);

    // The path with "." + extension appended when it does not already end
    // with that extension (compared without regard to case).
    static QString addExtIfNec(const QString& path, const QString& extension);

    // Gives the widget the given font (normally its parent's font).
    static void setFontParent(QWidget* widget, const QFont& font);

private:
    KAuxQT() = delete;
};
