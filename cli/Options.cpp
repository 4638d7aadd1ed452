/*
 * Parses the quelmtool command line and the text of the export and render options, throwing a
 * usage error on anything refused. parseArguments splits the arguments after the command name into
 * positional ones and long options, checking the options against the list each command passes in.
 * Each other function turns one option's text into a number, an enum or a format code. A PCM
 * format code combines a major format constant with a sample-size subtype by bitwise OR; Vorbis
 * codes come from KExportChoice, and MP3 carries its bitrate.
 */
#include "Options.h"

#include "KExportChoice.h"
#include "KStreamFormat.h"
#include "ToolError.h"

#include <QFileInfo>

namespace
{

// Linear search; the first option with that name wins.
const KnownOption* findKnown(const QList<KnownOption>& known, const QString& name)
{
    for (const KnownOption& option : known)
        if (option.name == name)
            return &option;
    return nullptr;
}

// Subtype of a sample size in a libsndfile major format. WAV keeps 8-bit
// samples unsigned, the others signed.
int subtypeOfSize(const QString& size, int major, const QString& whole)
{
    // An empty size means no ':' part was given, so it takes the same subtype as "16".
    if (size.isEmpty() || size == QLatin1String("16"))
        return 0x02;
    if (size == QLatin1String("8"))
        return major == QLX_FMT_WAV ? 0x05 : 0x01;
    if (size == QLatin1String("24"))
        return 0x03;
    if (size == QLatin1String("32"))
        return 0x04;
    if (size == QLatin1String("float"))
        return 0x06;
    // whole is used only to show the full format text in the message.
    throw usageError(
        QStringLiteral("bad sample size in format \"%1\" (8, 16, 24, 32 or float)").arg(whole));
}

// Accepts whole integers from low to high inclusive; non-numeric or out-of-range text is refused,
// and the message shows the range.
int integerIn(const QString& text, int low, int high, const QString& what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        throw usageError(
            QStringLiteral("bad %1 \"%2\" (%3 to %4)").arg(what, text).arg(low).arg(high));
    return value;
}

} // namespace

ParsedArguments parseArguments(const QStringList& arguments, const QList<KnownOption>& known)
{
    ParsedArguments parsed;
    // Once "--" has been seen, every later argument is positional, even one that starts with '-'.
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" counts as positional, not as an option.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) ||
            argument == QLatin1String("-")) {
            parsed.positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Only long options exist, so any single-dash argument such as -j is unknown.
        if (!argument.startsWith(QLatin1String("--")))
            throw usageError(QStringLiteral("unknown option \"%1\"").arg(argument));
        QString name = argument.mid(2);
        QString value;
        // Only the first '=' splits: --x=a=b gives name x and value a=b. An empty inline value, as
        // in --x=, still counts as a value given.
        const int equals = name.indexOf(QLatin1Char('='));
        const bool inlineValue = equals >= 0;
        if (inlineValue) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        const KnownOption* option = findKnown(known, name);
        if (!option)
            throw usageError(QStringLiteral("unknown option \"--%1\"").arg(name));
        // Repeats are refused even when both occurrences carry the same value.
        if (parsed.options.contains(name))
            throw usageError(QStringLiteral("option \"--%1\" given twice").arg(name));
        // An option that takes a value but has no '=' consumes the next argument whatever it is,
        // so "--seed --json" gives the seed the text --json.
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= arguments.size())
                throw usageError(QStringLiteral("option \"--%1\" needs a value").arg(name));
            value = arguments.at(++i);
        } else if (!option->takesValue && inlineValue) {
            throw usageError(QStringLiteral("option \"--%1\" takes no value").arg(name));
        }
        // Flags are stored with an empty value; has() tests only for presence.
        parsed.options.insert(name, value);
    }
    return parsed;
}

int parseExportFormat(const QString& text)
{
    // Splits at the first colon: "wav:24" gives kind wav and option 24, and "vorbis" alone gives
    // an empty option and quality 4. The kind is matched case-insensitively.
    const QString kind = text.section(QLatin1Char(':'), 0, 0).toLower();
    const QString option = text.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("vorbis"))
        return KExportChoice::vorbisCode(
            option.isEmpty() ? 4 : integerIn(option, -1, 10, QStringLiteral("Vorbis quality")));
    int major = 0;
    if (kind == QLatin1String("wav"))
        major = QLX_FMT_WAV;
    else if (kind == QLatin1String("aiff"))
        major = QLX_FMT_AIFF;
    else if (kind == QLatin1String("au"))
        major = QLX_FMT_AU;
    else if (kind == QLatin1String("caf"))
        major = QLX_FMT_CAF;
    else if (kind == QLatin1String("raw"))
        major = QLX_FMT_RAW;
    else
        throw usageError(
            QStringLiteral("unknown format \"%1\" (vorbis:Q, wav, aiff, au, caf or raw)")
                .arg(text));
    // The major format and the size subtype are OR'd into one code.
    return major | subtypeOfSize(option, major, text);
}

int renderFormatOfPath(const QString& path)
{
    // The suffix is compared case-insensitively, so song.WAV counts as WAV; a path with any other
    // suffix is refused.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("wav"))
        return QLX_FMT_WAV | 0x02;
    if (extension == QLatin1String("aiff") || extension == QLatin1String("aif"))
        return QLX_FMT_AIFF | 0x02;
    if (extension == QLatin1String("au"))
        return QLX_FMT_AU | 0x02;
    if (extension == QLatin1String("caf"))
        return QLX_FMT_CAF | 0x02;
    if (extension == QLatin1String("flac"))
        return QLX_FMT_FLAC | 0x02;
    if (extension == QLatin1String("ogg"))
        return KExportChoice::vorbisCode(4);
    if (extension == QLatin1String("mp3"))
        return QLX_FMT_MPEG | 192;
    throw usageError(
        QStringLiteral("cannot tell the audio format of \"%1\" (use .wav, .aiff, .au, .caf, "
                       ".flac, .ogg or .mp3)")
            .arg(path));
}

double parseRate(const QString& text)
{
    bool ok = false;
    const double rate = text.toDouble(&ok);
    // Both ends are inclusive, and text that is not a number is refused with the same message.
    if (!ok || rate < 1.0 || rate > 768000.0)
        throw usageError(QStringLiteral("bad sample rate \"%1\" (1 to 768000 Hz)").arg(text));
    return rate;
}

KObjFile::EDefMix parseDefaultMix(const QString& text)
{
    if (text == QLatin1String("all"))
        return KObjFile::AllTracksMix;
    if (text == QLatin1String("random"))
        return KObjFile::RandomMix;
    if (text == QLatin1String("default"))
        return KObjFile::DefaultMix;
    throw usageError(QStringLiteral("bad default mix \"%1\" (all, random or default)").arg(text));
}

quint32 parseSeed(const QString& text)
{
    bool ok = false;
    // toUInt covers the full unsigned 32-bit range; negative or too-large text fails to convert
    // and is refused.
    const uint seed = text.toUInt(&ok);
    if (!ok)
        throw usageError(QStringLiteral("bad seed \"%1\" (0 to 4294967295)").arg(text));
    return seed;
}

double parseLoudness(const QString& option, const QString& text, double low, double high)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The range test is written as a negation so that a NaN value, for which every comparison is
    // false, is refused too.
    if (!ok || !(value >= low && value <= high))
        throw usageError(QStringLiteral("bad value \"%1\" for --%2 (%3 to %4)")
                             .arg(text, option)
                             .arg(low)
                             .arg(high));
    return value;
}
