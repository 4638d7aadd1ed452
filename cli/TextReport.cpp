/*
 * Turns the info report's JSON object into indented plain-text lines: a heading with file and
 * kind, then, for any kind but mix, the song tags, tracks, structure tree, library and rules, and
 * for every kind the mixes. Each helper appends to one shared line list in that order. Missing
 * keys read as empty strings, zero or false, so a partial report still prints.
 */
#include "TextReport.h"

#include <QJsonArray>

namespace
{

// A missing or non-string value gives an empty string.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Entries may be objects, whose name is taken, or bare strings, taken as they are.
QString names(const QJsonArray& array)
{
    QStringList list;
    for (const QJsonValue& v : array)
        list.append(v.isObject() ? v.toObject().value(QStringLiteral("name")).toString()
                                 : v.toString());
    return list.join(QStringLiteral(", "));
}

QString levels(const QJsonArray& array)
{
    QStringList list;
    for (const QJsonValue& v : array) {
        const QJsonObject entry = v.toObject();
        list.append(QStringLiteral("%1 (%2)")
                        .arg(str(entry, "name"))
                        .arg(entry.value(QStringLiteral("level")).toDouble()));
    }
    // An empty array prints as (none) rather than a blank after the label.
    return list.isEmpty() ? QStringLiteral("(none)") : list.join(QStringLiteral(", "));
}

void addNode(QStringList& lines, const QJsonObject& node, int depth)
{
    // Two spaces per level plus two for the top: depth 0 indents 2, depth 1 indents 4.
    const QString indent(2 * depth + 2, QLatin1Char(' '));
    // Anything not marked group is a leaf printed by name; a group ends in / with its play range
    // and recurses into its members one level deeper.
    if (str(node, "kind") != QLatin1String("group")) {
        lines.append(indent + str(node, "name"));
        return;
    }
    lines.append(indent + QStringLiteral("%1/ (plays %2 to %3)")
                              .arg(str(node, "name"))
                              .arg(node.value(QStringLiteral("minPlay")).toInt())
                              .arg(node.value(QStringLiteral("maxPlay")).toInt()));
    for (const QJsonValue& member : node.value(QStringLiteral("members")).toArray())
        addNode(lines, member.toObject(), depth + 1);
}

void addSong(QStringList& lines, const QJsonObject& song)
{
    if (song.isEmpty())
        return;
    lines.append(QStringLiteral("Song:"));
    // Fixed keys in a fixed order; toVariant lets a numeric value print as well as a string.
    for (const char* key : {"title", "author", "album", "copyright", "style", "year"})
        if (song.contains(QLatin1String(key)))
            lines.append(QStringLiteral("  %1: %2")
                             .arg(QLatin1String(key),
                                  song.value(QLatin1String(key)).toVariant().toString()));
    const QJsonObject other = song.value(QStringLiteral("other")).toObject();
    // Free tags follow in QJsonObject's key order, which is sorted by key.
    for (auto it = other.begin(); it != other.end(); ++it)
        lines.append(QStringLiteral("  %1: %2").arg(it.key(), it.value().toString()));
}

void addTracks(QStringList& lines, const QJsonArray& tracks)
{
    lines.append(QStringLiteral("Tracks (%1):").arg(tracks.size()));
    for (const QJsonValue& v : tracks) {
        const QJsonObject t = v.toObject();
        // A null bits value prints no bit depth, and a null group marks a track outside the
        // structure, tagged [library].
        const QJsonValue bits = t.value(QStringLiteral("bits"));
        lines.append(
            QStringLiteral("  %1: %2%3, %4 ch, %5 Hz, %6 frames (%7 s)%8")
                .arg(str(t, "name"), str(t, "format"),
                     bits.isNull() ? QString() : QStringLiteral(" %1-bit").arg(bits.toInt()))
                .arg(t.value(QStringLiteral("channels")).toInt())
                .arg(t.value(QStringLiteral("rate")).toDouble())
                .arg(t.value(QStringLiteral("frames")).toInt())
                .arg(t.value(QStringLiteral("seconds")).toDouble(), 0, 'f', 3)
                .arg(t.value(QStringLiteral("group")).isNull() ? QStringLiteral(" [library]")
                                                               : QString()));
    }
}

void addRules(QStringList& lines, const QJsonArray& rules)
{
    lines.append(QStringLiteral("Rules (%1):").arg(rules.size()));
    for (const QJsonValue& v : rules) {
        const QJsonObject r = v.toObject();
        const QString members = names(r.value(QStringLiteral("members")).toArray());
        QString what = str(r, "kind") + QStringLiteral(": ");
        // With an implying entry the rule reads kind, then implying -> members: implying A with
        // members B and C gives A -> B, C.
        what += r.contains(QStringLiteral("implying"))
                    ? QStringLiteral("%1 -> %2").arg(str(r, "implying"), members)
                    : members;
        if (!str(r, "description").isEmpty())
            what += QStringLiteral(" \"%1\"").arg(str(r, "description"));
        lines.append(QStringLiteral("  %1  %2").arg(str(r, "name"), what));
    }
}

void addMixes(QStringList& lines, const QJsonArray& mixes)
{
    lines.append(QStringLiteral("Mixes (%1):").arg(mixes.size()));
    for (const QJsonValue& v : mixes) {
        const QJsonObject m = v.toObject();
        const bool isDefault = m.value(QStringLiteral("default")).toBool();
        // The default mix gets a leading * and (default); others get a space so the names stay
        // aligned.
        lines.append(QStringLiteral("  %1 %2%3: master %4, pan %5%6")
                         .arg(isDefault ? QStringLiteral("*") : QStringLiteral(" "), str(m, "name"),
                              isDefault ? QStringLiteral(" (default)") : QString())
                         .arg(m.value(QStringLiteral("masterLevel")).toDouble())
                         .arg(m.value(QStringLiteral("pan")).toDouble(), 0, 'f', 2)
                         .arg(m.value(QStringLiteral("equalised")).toBool()
                                  ? QStringLiteral(", equalised")
                                  : QString()));
        lines.append(QStringLiteral("      tracks: ") +
                     levels(m.value(QStringLiteral("tracks")).toArray()));
        if (m.contains(QStringLiteral("elements")))
            lines.append(QStringLiteral("      elements: ") +
                         levels(m.value(QStringLiteral("elements")).toArray()));
        // Loudness prints only when the report carries integratedLufs; a null integrated value
        // reads as silent with a null peak and as too short to measure with a peak, the same
        // wording as loudnessText.
        if (m.contains(QStringLiteral("integratedLufs"))) {
            const QJsonValue integrated = m.value(QStringLiteral("integratedLufs"));
            const QJsonValue peak = m.value(QStringLiteral("truePeakDbtp"));
            lines.append(
                integrated.isNull()
                    ? (peak.isNull() ? QStringLiteral("      loudness: silent")
                                     : QStringLiteral("      loudness: too short to measure, "
                                                      "true peak %1 dBTP")
                                           .arg(peak.toDouble(), 0, 'f', 1))
                    : QStringLiteral(
                          "      loudness: integrated %1 LUFS, range %2 LU, true peak %3 dBTP")
                          .arg(integrated.toDouble(), 0, 'f', 1)
                          .arg(m.value(QStringLiteral("loudnessRangeLu")).toDouble(), 0, 'f', 1)
                          .arg(m.value(QStringLiteral("truePeakDbtp")).toDouble(), 0, 'f', 1));
        }
    }
}

} // namespace

QString textReport(const QJsonObject& report)
{
    QStringList lines;
    lines.append(QStringLiteral("%1 (%2 file)").arg(str(report, "file"), str(report, "kind")));
    // For kind mix only the heading and the mixes are printed.
    if (str(report, "kind") != QLatin1String("mix")) {
        addSong(lines, report.value(QStringLiteral("song")).toObject());
        addTracks(lines, report.value(QStringLiteral("tracks")).toArray());
        lines.append(QStringLiteral("Structure:"));
        for (const QJsonValue& node : report.value(QStringLiteral("structure")).toArray())
            addNode(lines, node.toObject(), 0);
        const QJsonArray library = report.value(QStringLiteral("library")).toArray();
        if (!library.isEmpty())
            lines.append(QStringLiteral("Library: ") + names(library));
        addRules(lines, report.value(QStringLiteral("rules")).toArray());
    }
    addMixes(lines, report.value(QStringLiteral("mixes")).toArray());
    // Ends in a newline so the text can be printed as it is.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
