// Command-line parsing of quelmtool: the options of a command and the
// values of the export and render options. Every parser throws a usage
// ToolError on bad input.
#pragma once

#include "KObjFile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// An option a command knows, written "--name" (with a value: "--name value"
// or "--name=value").
struct KnownOption {
    QString name;
    bool takesValue;
};

struct ParsedArguments {
    QStringList positional;
    QMap<QString, QString> options; // name -> value ("" for a flag)

    bool has(const QString& name) const { return options.contains(name); }
    QString value(const QString& name) const { return options.value(name); }
};

// Splits the arguments that follow the command name. Unknown options,
// missing values, values given to flags and repeated options are refused;
// "--" ends the options.
ParsedArguments parseArguments(const QStringList& arguments, const QList<KnownOption>& known);

// Format code of an interactive-file export: "vorbis[:Q]" (quality -1 ...
// 10, default 4), or "wav", "aiff", "au", "caf", "raw" with an optional
// sample size ":8", ":16", ":24", ":32" or ":float" (default 16).
int parseExportFormat(const QString& text);
// Format code of a rendered mix, from the extension of its path: wav,
// aiff / aif, au, caf, flac (16-bit PCM), ogg (Vorbis quality 4), mp3
// (192 kbit/s).
int renderFormatOfPath(const QString& path);
// A sample rate in Hz, 1 ... 768000.
double parseRate(const QString& text);
// "all", "random" or "default".
KObjFile::EDefMix parseDefaultMix(const QString& text);
// A seed: an unsigned 32-bit integer.
quint32 parseSeed(const QString& text);
// A loudness figure for an option: a number from low to high (LUFS or dBTP).
double parseLoudness(const QString& option, const QString& text, double low, double high);
