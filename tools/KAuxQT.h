#pragma once

#include "KAuxQTGlobal.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QFont;
class QWidget;

// Static helpers shared by every part of the user interface.
class KAUXQT_EXPORT KAuxQT
{
    Q_DECLARE_TR_FUNCTIONS(KAuxQT)

public:
    // Appends one line to the program's log, a text file in the user's data
    // folder ("quelm.log"), opened on first use. With echo set the line also
    // goes to Qt's message handler as information (stderr unless the program
    // installs its own). Safe to call from any thread.
    static void log(const QString& text, bool echo = false);
    // Closes the log; a later log() opens it again.
    static void closelog();
    // Full path of the log file.
    static QString logPath();

    // The first argument naming an existing project file (".qlprj", or the
    // older ".qpr"), or an empty string when there is none.
    static QString searchFileInList(const QStringList& arguments);

    // The path with "." + extension appended when it does not already end
    // with that extension (compared without regard to case); unchanged for
    // an empty extension.
    static QString addExtIfNec(const QString& path, const QString& extension);

    // Gives the widget the given font (normally its parent's font).
    static void setFontParent(QWidget* widget, const QFont& font);

    // Hands a document or a web page to the desktop's handler, without
    // waiting for it. With `local` set, `target` is a file path, relative
    // to the program's folders (KProgramFiles::find) unless absolute, and
    // must name an existing file. Otherwise it is a web address: http,
    // https or mailto, with https assumed when no scheme is given. False
    // when refused or when the desktop has no handler.
    static bool openDoc(const QString& target, bool local);

    // Removes the folder and everything in it; true when it no longer
    // exists (also when it never did). Refuses (false, nothing removed) an
    // empty path, a file, the root folder, the home folder and any folder
    // holding it. Symbolic links met inside are removed, not followed; a
    // path that is itself a link loses the link only. On a partial failure
    // what could be removed is gone.
    static bool removeDir(const QString& path);

    // The program's version text: the version number, then the build date
    // between parentheses, in ISO form when it reads as a compiler date
    // ("Feb 17 2009") or an ISO date, else as given: "1.1 (2009-02-17)". The
    // number alone when the date is empty. The update check compares only
    // the leading number (KVersionFile::compare).
    static QString getVersion(const QString& number, const QString& date);

    // Levels at or below this read as silence: doubleToDecibel(0) gives it
    // and decibelToDouble(MinDecibel) gives 0, so that callers never meet
    // an infinity.
    static constexpr double MinDecibel = -200.0;
    // Linear gain factor of a level in decibels: 10^(dB / 20); 0 at or
    // below MinDecibel and for NaN.
    static double decibelToDouble(double dB);
    // Level in decibels of a linear gain factor: 20 log10(gain), never below
    // MinDecibel (a gain of 0, a negative one or NaN gives MinDecibel).
    static double doubleToDecibel(double gain);

    // Looks for a newer version of the program. Downloads the version file
    // (KVersionFile) from versionFileUrl to tmpFileName in the system's
    // temporary folder (the file is removed after reading) and compares its
    // version with `version`.
    // - Result true exactly when an update is to be installed now: a newer
    //   version exists and, with `ask`, the user accepted it in the question
    //   box (which can also open the news page, newsPageUrl on newsHost, in
    //   the browser). Without `ask` nothing is shown but the download's
    //   progress dialog.
    // - upToDate is true exactly when the check succeeded and `version` is
    //   the latest (the file's version is not newer); nothing is shown then.
    // - A failed download or an unreadable file gives false with upToDate
    //   false; with `ask` a warning box says so, unless `failure` is given:
    //   the reason is then written there and nothing is shown (a check the
    //   user did not ask for stays quiet).
    // Boxes are on `parent` and titled after appTitle.
    static bool versionCheckUp(bool& upToDate, const QString& version,
                               const QString& versionFileUrl, const QString& appTitle,
                               const QString& newsHost, const QString& newsPageUrl,
                               const QString& tmpFileName, QWidget* parent, bool ask,
                               QString* failure = nullptr);

private:
    KAuxQT() = delete;
};
