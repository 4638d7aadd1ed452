#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The updater's command line:
//   vantrelupdate [-p <install folder>] [-c <code>]   update the program
//   vantrelupdate -a <source> <archive> [level]       pack one file
// "-a" counts only as the first option.
struct UpdaterCommandLine {
    enum Mode { Update, Pack, Usage };

    Mode mode = Update;
    // "-p": surrounding double quotes are dropped. Empty when not given.
    QString installDir;
    std::optional<QString> accessCode;
    QString source;
    QString destination;
    int level = 9; // "-a": a level that is not a number means zlib's default (-1)

    static UpdaterCommandLine parse(const QStringList& arguments);
    // The two usage lines.
    static QString usage(const QString& program);
};
