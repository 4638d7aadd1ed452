#pragma once

#include "KAuxQTGlobal.h"

#include <QByteArray>
#include <QString>

// The version file published on the web server beside each release, read by
// the update check (KAuxQT::versionCheckUp). UTF-8 text, lines ended by LF
// or CR LF:
//
//   QUELM-VERSION 1
//   version=1.2.0
//   date=2024-05-01
//   notes=Faster export of interactive files.
//
// The first line names the format and its revision; a file of another
// revision is not read. Then one "key=value" per line, keys without regard
// to case, blanks around keys and values dropped; blank lines and lines
// starting with "#" are skipped, unknown keys ignored (later files may carry
// more), and a repeated key keeps its last value. "version" is required and
// must start with a number; "date" and "notes" are free text shown to the
// user.
class KAUXQT_EXPORT KVersionFile
{
public:
    static constexpr const char* FormatLine = "QUELM-VERSION 1";
    // Files larger than this are not version files.
    static constexpr qsizetype MaxSize = 64 * 1024;

    // Reads the text; isValid() tells whether it is a version file.
    static KVersionFile parse(const QByteArray& text);

    // Compares two version texts by their leading dotted numbers ("1.10"
    // after "1.9", "1.2" equal to "1.2.0"); whatever follows them (" (build
    // date)", "-beta") is not compared. A text that does not start with a
    // number comes before every other and equals another such text.
    // Negative, 0 or positive as a is before, equal to or after b.
    static int compare(const QString& a, const QString& b);

    bool isValid() const { return m_valid; }
    QString version() const { return m_version; }
    QString date() const { return m_date; }
    QString notes() const { return m_notes; }

private:
    bool m_valid = false;
    QString m_version;
    QString m_date;
    QString m_notes;
};
