/*
 * Builds the JSON object that the info command prints from a loaded document. infoReport handles a
 * mix file alone, from the mixes the loader already parsed. For a project or interactive file it
 * gathers the song information, the tracks, the group tree walked recursively from the top
 * elements, the library group's members, the rules and the mixes. Reading the mixes switches the
 * document's current mix for each one and then resets the element status, so building the report
 * changes the document's state. Some absent values are written as null or left out rather than as
 * zero or empty text.
 */
#include "JsonReport.h"

#include "DocumentLoader.h"

#include <QJsonArray>

namespace
{

// Maps a constraint type to its report name. Any other type gives an empty string, which rulesOf
// uses to leave that constraint out.
QString ruleKind(KObjFile::EConst kind)
{
    switch (kind) {
    case KObjFile::ConstImply:
        return QStringLiteral("implication");
    case KObjFile::ConstExclu:
        return QStringLiteral("exclusion");
    case KObjFile::ConstRuleGroup:
        return QStringLiteral("mix-rule");
    case KObjFile::ConstEquiv:
        return QStringLiteral("equivalence");
    case KObjFile::ConstNotMute:
        return QStringLiteral("always-on");
    default:
        return QString();
    }
}

QJsonObject songOf(const KObjFile& doc)
{
    QJsonObject song;
    // put leaves out empty text, so the song object holds only the fields the file fills in; a
    // file with none gives {}.
    const auto put = [&song](const char* key, const QString& value) {
        if (!value.isEmpty())
            song.insert(QLatin1String(key), value);
    };
    put("title", doc.getTitle());
    put("author", doc.getAuthor());
    put("album", doc.getAlbum());
    put("copyright", doc.getCopyright());
    put("style", doc.getStyle());
    // A year of zero or below is treated as unset and omitted.
    if (doc.getYear() > 0)
        song.insert(QStringLiteral("year"), static_cast<int>(doc.getYear()));
    // The other entries come as a flat list of key, value, key, value. The loop takes whole pairs,
    // so a trailing key with no value is dropped: [a, 1, b] gives {a: 1}. A repeated key keeps its
    // last value.
    const QStringList others = doc.getOtherMediaInfos();
    QJsonObject other;
    for (int i = 0; i + 1 < others.size(); i += 2)
        other.insert(others.at(i), others.at(i + 1));
    if (!other.isEmpty())
        song.insert(QStringLiteral("other"), other);
    return song;
}

QJsonArray tracksOf(const LoadedDocument& loaded)
{
    const KObjFile& doc = *loaded.document;
    QJsonArray tracks;
    for (const QString& name : doc.getTrackNames()) {
        const QString parent = doc.getParent(name);
        // A bit depth of zero or less becomes null, which the header describes as the compressed
        // case.
        const int bits = doc.getTrackBPS(name);
        // A track with no parent, or whose parent is the import library group, gets a null group,
        // matching the library list that infoReport builds.
        QJsonObject track{
            {QStringLiteral("name"), name},
            {QStringLiteral("format"), doc.getTrackAudioFormat(name)},
            {QStringLiteral("channels"), doc.getTrackChannels(name)},
            {QStringLiteral("bits"), bits > 0 ? QJsonValue(bits) : QJsonValue()},
            {QStringLiteral("rate"), doc.getTrackRate(name)},
            {QStringLiteral("frames"), doc.getTrackSize(name)},
            {QStringLiteral("seconds"), doc.getTrackLength(name)},
            {QStringLiteral("group"), parent.isEmpty() || parent == KObjFile::ImportAudioGrpName
                                          ? QJsonValue()
                                          : QJsonValue(parent)},
        };
        // Interactive files report the stream number the loader recorded for the track, or -1 when
        // it has none; projects report the audio path instead.
        if (loaded.kind == DocumentKind::Interactive)
            track.insert(QStringLiteral("stream"), loaded.streams.value(name, -1));
        else
            track.insert(QStringLiteral("path"), doc.getTrackPath(name));
        tracks.append(track);
    }
    return tracks;
}

// Recursive: a group becomes an object with its play bounds and its members converted the same
// way, so the JSON nests as deep as the group tree. Anything that is not a group becomes a track
// leaf.
QJsonObject nodeOf(const KObjFile& doc, const QString& name)
{
    if (!doc.isGroup(name))
        return {{QStringLiteral("name"), name}, {QStringLiteral("kind"), QStringLiteral("track")}};
    QJsonArray members;
    for (const QString& member : doc.getSubElt(name))
        members.append(nodeOf(doc, member));
    return {{QStringLiteral("name"), name},
            {QStringLiteral("kind"), QStringLiteral("group")},
            {QStringLiteral("minPlay"), doc.getGroupMinPlay(name)},
            {QStringLiteral("maxPlay"), doc.getGroupMaxPlay(name)},
            {QStringLiteral("members"), members}};
}

QJsonArray rulesOf(const KObjFile& doc)
{
    QJsonArray rules;
    // Constraints whose type ruleKind does not name are skipped.
    for (const QString& name : doc.contraintNames()) {
        const KObjFile::EConst kind = doc.getConstraintType(name);
        const QString kindText = ruleKind(kind);
        if (kindText.isEmpty())
            continue;
        QJsonObject rule{
            {QStringLiteral("name"), name},
            {QStringLiteral("kind"), kindText},
            {QStringLiteral("members"), QJsonArray::fromStringList(doc.getSubElt(name))},
            {QStringLiteral("description"), doc.getEltDesc(name)}};
        // Only implications carry the implying element.
        if (kind == KObjFile::ConstImply)
            rule.insert(QStringLiteral("implying"), doc.getImplying(name));
        rules.append(rule);
    }
    return rules;
}

QJsonArray levelsOf(const QList<QPair<QString, double>>& entries)
{
    QJsonArray levels;
    for (const auto& entry : entries)
        levels.append(QJsonObject{{QStringLiteral("name"), entry.first},
                                  {QStringLiteral("level"), entry.second}});
    return levels;
}

// Takes a non-const document because it selects each mix in turn to read which tracks that mix
// plays and at what levels.
QJsonArray mixesOf(KCtrlFile& doc)
{
    QJsonArray mixes;
    const QString defaultMix = doc.getDefaultMix();
    for (const QString& name : doc.getMixNames()) {
        doc.setCurrentMix(name);
        QList<QPair<QString, double>> tracks;
        for (const QString& track : doc.getPlayedTracks())
            tracks.append({track, doc.getElementLevel(track)});
        // equalised is true when the mix has any mastering settings at all.
        mixes.append(
            QJsonObject{{QStringLiteral("name"), name},
                        {QStringLiteral("default"), name == defaultMix},
                        {QStringLiteral("tracks"), levelsOf(tracks)},
                        {QStringLiteral("masterLevel"), doc.getMixLevel(name)},
                        {QStringLiteral("pan"), doc.getMixPan(name)},
                        {QStringLiteral("equalised"), !doc.getMixMastering(name).isEmpty()}});
    }
    // Resets after the last mix so that the element state of that mix does not carry over to later
    // readers of the document.
    doc.resetEltsStatus();
    return mixes;
}

// Mix files are reported from the loader's parsed mixes, with no document behind them, and unlike
// piece mixes they add an elements list.
QJsonArray mixFileMixesOf(const QList<MixFileMix>& mixes)
{
    QJsonArray result;
    for (const MixFileMix& mix : mixes)
        result.append(QJsonObject{{QStringLiteral("name"), mix.name},
                                  {QStringLiteral("default"), mix.isDefault},
                                  {QStringLiteral("tracks"), levelsOf(mix.tracks)},
                                  {QStringLiteral("elements"), levelsOf(mix.elements)},
                                  {QStringLiteral("masterLevel"), mix.masterLevel},
                                  {QStringLiteral("pan"), mix.pan},
                                  {QStringLiteral("equalised"), mix.equalised}});
    return result;
}

} // namespace

QJsonObject infoReport(LoadedDocument& loaded)
{
    QJsonObject report{{QStringLiteral("file"), loaded.path},
                       {QStringLiteral("kind"), kindName(loaded.kind)}};
    // A mix file has no tracks, groups or rules, so its report holds only file, kind and mixes.
    if (loaded.kind == DocumentKind::MixFile) {
        report.insert(QStringLiteral("mixes"), mixFileMixesOf(loaded.mixes));
        return report;
    }
    ToolDocument& doc = *loaded.document;
    QJsonArray structure;
    for (const QString& top : doc.getTopElement())
        structure.append(nodeOf(doc, top));
    // The library is the import group's members; a document without that group gets an empty list.
    const QStringList library = doc.isGroup(KObjFile::ImportAudioGrpName)
                                    ? doc.getSubElt(KObjFile::ImportAudioGrpName)
                                    : QStringList();
    report.insert(QStringLiteral("song"), songOf(doc));
    report.insert(QStringLiteral("tracks"), tracksOf(loaded));
    report.insert(QStringLiteral("structure"), structure);
    report.insert(QStringLiteral("library"), QJsonArray::fromStringList(library));
    report.insert(QStringLiteral("rules"), rulesOf(doc));
    // mixesOf runs last, after every other part has been read, because it switches the current mix
    // on the document.
    report.insert(QStringLiteral("mixes"), mixesOf(doc));
    return report;
}
