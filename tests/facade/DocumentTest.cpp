// Media information, snapshots, the project description and the interactive file.
#include "FacadeFixture.h"
#include "KObjProgress.h"

#include "KXml.h"

#include "KElt.h"
#include "KFile.h"
#include "KMix.h"
#include "KQuelmFile.h"
#include "KStreamFormat.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Everything a user could see of a document, as text.
QString fingerprint(KObjFile& doc)
{
    // Every element and constraint name appears once and sorted, so two documents compare equal
    // whatever the order of their lists.
    QStringList lines;
    QStringList names = doc.getElementNames() + doc.contraintNames();
    names.removeDuplicates();
    names.sort();
    // One line per name, with all its attributes joined by '|', so a change to any single
    // attribute changes the fingerprint.
    for (const QString& n : names)
        lines << QStringList{n,
                             QString::number(doc.getConstraintType(n)),
                             doc.getParent(n),
                             doc.getSubElt(n).join(','),
                             doc.getImplying(n),
                             doc.getEltDesc(n),
                             QString::number(doc.getGroupMinPlay(n)),
                             QString::number(doc.getGroupMaxPlay(n)),
                             QString::number(doc.getDefEltLevel(n)),
                             QString::number(doc.getMinEltLevel(n)),
                             QString::number(doc.getMaxEltLevel(n)),
                             QString::number(doc.getPan(n)),
                             doc.getEltColor(n).name(),
                             QString::number(doc.getMixLaw(n)),
                             QString::number(doc.getMixLawCoefficient(n)),
                             QString::number(doc.isNotMute(n)),
                             QString::number(doc.isVisibleToExport(n)),
                             QString::number(doc.getExportToStereo(n)),
                             doc.getTrackPath(n)}
                     .join('|');
    for (const QString& mix : doc.getMixNames()) {
        QStringList eq;
        // The map iterates in ascending key order, so the mastering points come out in a stable
        // order.
        const QMap<int, double> values = doc.getMixMastering(mix);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            eq << QString("%1:%2").arg(it.key()).arg(it.value());
        lines << QStringList{mix, QString::number(doc.getMixLevel(mix)),
                             QString::number(doc.getMixPan(mix)), eq.join(',')}
                     .join('|');
    }
    // General media information and the master level close the text; free entries come as key and
    // value pairs.
    lines << doc.getTitle() << doc.getAuthor() << QString::number(doc.getYear())
          << doc.getOtherMediaInfos() << QString::number(doc.getMasterLvl());
    return lines.join('\n');
}

// A document that uses every family.
void buildSong(FacadeFixture& f)
{
    // Builds a nested group, a library-only track, a track exported in mono, an implication, an
    // exclusion, a mix law, a rule group with an equivalence, levels, pan, colour, bounds, media
    // information and a saved mix.
    f.group("Rhythm", {"bass", "drums"});
    f.group("Song", {"Rhythm", "voice"});
    // spare is only a track and is kept out of the structure; the export tests expect it to be
    // left out of the file.
    f.track("spare");
    f.doc.addTrack(f.wav("wide", 2), "wide");
    f.doc.addEltInGroup("Song", "wide");
    // wide will be written in mono, which the interactive-file test checks through the channel
    // count.
    f.doc.setExportToStereo("wide", false);
    f.doc.createImply("voice", {"drums"}, "voice needs drums");
    f.doc.createExclu({"bass", "wide"}, "");
    f.doc.setMixLaw("Rhythm", 21);
    const QString rule = f.doc.createRuleGroup("Soft", {"bass", "voice"}, "calm");
    // The equivalence is built on the rule group, and bass is then added so the rule has a member.
    f.doc.createEquivConst(rule);
    f.doc.addToEquivConst("bass", rule);
    f.doc.setEltNotMute("voice", true);
    f.doc.setEltMinLevel("bass", -120);
    f.doc.setDefEltLevel("drums", -30);
    f.doc.setPan("voice", -0.25);
    f.doc.setEltColor("Song", QColor("#4ab5ad"), false);
    f.doc.setGroupMinMaxPlay("Song", 1, 2);
    f.doc.setMasterLvl(-15);
    f.doc.setGenMediaInfo("Night", "Ana", "(c) Ana", "First", "Jazz", 2009);
    f.doc.setMediaInfo("QUELMMUSIC_BANDLINK", "http://example/band");
    // bass and voice are set playing only so they are saved in mix Live. The statuses are then
    // reset, so nothing plays once building is done.
    f.doc.setEltStatus("bass", true, false);
    f.doc.setEltStatus("voice", true, false);
    f.doc.saveCurrentMix("Live");
    f.doc.setMixMastering("Live", {{20, 0.0}, {1000, 4.5}});
    f.doc.setMixLevel("Live", -6);
    f.doc.resetEltsStatus();
}

// Reads the interactive file's description, released by freeKFile when the pointer goes.
std::unique_ptr<KFile, int (*)(KFile*)> readBack(const QString& path)
{
    return {readDescFromQuelmFile(path.toUtf8().constData()), freeKFile};
}

// The same 16-bit, 44.1 kHz WAV format as in the check tests; the caller frees it.
KStreamFormat* wavFormat()
{
    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_WAV | 0x0002; // 16-bit PCM
    format->bits = 16;
    format->channels = 0;
    format->rate = 44100.0;
    return format;
}

} // namespace

TEST(FacadeDocument, MediaInformationKeepsGeneralAndFreeEntriesApart)
{
    KCtrlFile doc;
    // Empty general fields are accepted, and the year comes back unsigned.
    ASSERT_TRUE(doc.setGenMediaInfo("Night", "Ana", "", "First", "Ambient", 2009));
    ASSERT_TRUE(doc.setMediaInfo("iTUNES_LINK", "http://store/x"));
    ASSERT_TRUE(doc.setMediaInfo("Studio", "B"));

    EXPECT_EQ(doc.getTitle(), "Night");
    EXPECT_EQ(doc.getStyle(), "Ambient");
    EXPECT_EQ(doc.getYear(), 2009u);
    EXPECT_EQ(doc.getMediaInfo("Studio"), "B");
    // Free entries come back as alternating key and value, sorted by key: Studio comes before
    // iTUNES_LINK although it was set after it.
    EXPECT_EQ(doc.getOtherMediaInfos(),
              (QStringList{"Studio", "B", "iTUNES_LINK", "http://store/x"}));
    // Refused keys: empty, containing '/' or '<', or the reserved general key TITLE.
    for (const QString& key : {QString(), QString("/x"), QString("a<b"), QString("TITLE")})
        EXPECT_FALSE(doc.setMediaInfo(key, "v")) << key.toStdString();
    // A '>' in a free value is refused, and so is a '<' in a general field.
    EXPECT_FALSE(doc.setMediaInfo("k", "a>b"));
    EXPECT_FALSE(doc.setGenMediaInfo("Day<", "", "", "", "", 0));
    EXPECT_EQ(doc.getTitle(), "Night") << "a refused call stores nothing";

    // Clearing removes free entries and resets the general ones, including the year to 0.
    doc.clearMediaInfo();
    EXPECT_TRUE(doc.getOtherMediaInfos().isEmpty());
    EXPECT_EQ(doc.getYear(), 0u);
}

TEST(FacadeDocument, RestoreReturnsToTheSnapshot)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums"});
    f.doc.setDefEltLevel("bass", -30);
    // Restore fails while no snapshot has been taken.
    EXPECT_FALSE(f.doc.RestoreBackup()) << "no snapshot yet";
    ASSERT_TRUE(f.doc.ActiveBackup());
    const QString before = fingerprint(f.doc);

    // Three kinds of change after the snapshot: a level, a removal and a new rule group.
    f.doc.setDefEltLevel("bass", 10);
    f.doc.removeElement("drums");
    f.doc.createRuleGroup("New", {"bass"}, "");
    QSignalSpy reloaded(&f.doc, &KCtrlFile::reloaded);
    ASSERT_TRUE(f.doc.RestoreBackup());

    // A restore emits reloaded once and gives back everything the fingerprint sees.
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_EQ(fingerprint(f.doc), before);
    f.doc.setDefEltLevel("bass", 20);
    ASSERT_TRUE(f.doc.RestoreBackup()) << "the snapshot stays";
    // The second restore brings back the snapshot's -30, not the 10 or 20 set after it.
    EXPECT_EQ(f.doc.getDefEltLevel("bass"), -30);
}

TEST(FacadeDocument, ProjectRoundTripGivesTheSameDocument)
{
    FacadeFixture f;
    buildSong(f);

    // The description is nested in an outer project root, the way a project file holds it.
    KXml root(QStringLiteral("VANTREL_PROJECT"), QString());
    KXml* description = f.doc.exportToXmlDesc(false);
    ASSERT_NE(description, nullptr);
    // The header tags the description's format, and the same tag is used to find it after parsing.
    EXPECT_EQ(description->getHeader(), "QUELM-2.0");
    ASSERT_TRUE(root.addSubObject(description));
    const QString text = root.exportToStream();

    KXml parsed(text);
    ASSERT_FALSE(parsed.isNull());
    QString value;
    // getOXmlField walks from the outer root down to the QUELM-2.0 node.
    KXml* found = parsed.getOXmlField({"VANTREL_PROJECT", "QUELM-2.0"}, value);
    ASSERT_NE(found, nullptr);
    KCtrlFile loaded;
    QSignalSpy reloaded(&loaded, &KCtrlFile::reloaded);
    ASSERT_TRUE(loaded.loadFromXmlObj(found));

    EXPECT_EQ(reloaded.count(), 1);
    // Equal fingerprints mean every attribute, mix and media entry survived the round trip.
    EXPECT_EQ(fingerprint(loaded), fingerprint(f.doc));
    EXPECT_TRUE(loaded.getPlayedTracks().isEmpty()) << "nothing plays after a load";
}

// The same document is saved as the same bytes, and its order (groups,
// tracks, mixes) comes back with it.
TEST(FacadeDocument, ProjectSavingIsDeterministicAndKeepsTheOrder)
{
    FacadeFixture f;
    // Ten groups named 01 to 10, each with one track, then two more, so the order has many entries
    // to keep.
    for (int i = 1; i <= 10; ++i)
        f.group(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                {QStringLiteral("t%1").arg(i)});
    f.group("Rhythm", {"drums"});
    f.group("Harmony", {"keys"});
    // Three mixes with identical statuses, so only their names and order tell them apart.
    for (const QString& mix : {"Verse", "Chorus", "Bridge"}) {
        f.doc.resetEltsStatus();
        f.doc.setEltStatus("drums", true, false);
        ASSERT_TRUE(f.doc.saveCurrentMix(mix));
    }
    ASSERT_TRUE(f.doc.setGenMediaInfo("Titre", "Auteur", "", "", "", 2024));
    // Wraps the description under the project root and returns the text, as the round-trip test
    // does.
    auto save = [](KCtrlFile& doc) {
        KXml root(QStringLiteral("VANTREL_PROJECT"), QString());
        EXPECT_TRUE(root.addSubObject(doc.exportToXmlDesc(false)));
        return root.exportToStream();
    };
    const QString first = save(f.doc);
    // Saving the same document twice gives the same text.
    EXPECT_EQ(save(f.doc), first);

    KXml parsed(first);
    QString value;
    KCtrlFile loaded;
    ASSERT_TRUE(loaded.loadFromXmlObj(parsed.getOXmlField({"VANTREL_PROJECT", "QUELM-2.0"}, value)));
    EXPECT_EQ(loaded.getGroupNames(), f.doc.getGroupNames());
    EXPECT_EQ(loaded.getTopElement(), f.doc.getTopElement());
    EXPECT_EQ(loaded.getTrackNames(), f.doc.getTrackNames());
    EXPECT_EQ(loaded.getMixNames(), f.doc.getMixNames());
    EXPECT_EQ(save(loaded), first) << "save, reload and save again gives the same bytes";
}

TEST(FacadeDocument, RefusedDescriptionLeavesTheDocumentAlone)
{
    FacadeFixture f;
    f.group("Band", {"bass"});
    // A root whose tag is not a song description.
    KXml wrong(QStringLiteral("NOT_A_SONG"), QStringLiteral("x"));
    QSignalSpy reloaded(&f.doc, &KCtrlFile::reloaded);

    // Neither refusal changes the document's content or emits reloaded.
    EXPECT_FALSE(f.doc.loadFromXmlObj(&wrong));
    EXPECT_FALSE(f.doc.loadFromXmlObj(nullptr));
    EXPECT_EQ(reloaded.count(), 0);
    EXPECT_TRUE(f.doc.isTrack("bass"));
}

TEST(FacadeDocument, InteractiveFileStartsAsTheLaunchChoiceSays)
{
    // Each case holds the launch choice, the QUELM_LAUNCH value written for it, and the launch mix
    // expected, if any; a random launch has no mix name to check.
    struct Case {
        KObjFile::EDefMix choice;
        const char* launch;
        const char* defaultMix;
    } cases[] = {
        {KObjFile::AllTracksMix, "ALL", "__AllTracksMix__"},
        {KObjFile::RandomMix, "RANDOM", nullptr},
        {KObjFile::DefaultMix, "DEFAULT", "Live"},
    };
    FacadeFixture f;
    buildSong(f);
    const QString before = fingerprint(f.doc);
    // One format serves all three exports and is freed after the loop.
    KStreamFormat* format = wavFormat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch);
        const QString path =
            QString::fromStdString(f.folder.file(std::string(c.launch) + ".quelm"));
        ASSERT_TRUE(f.doc.exportToQuelmFile(path, format, nullptr, c.choice));

        auto read = readBack(path);
        ASSERT_TRUE(read);
        // The launch choice is stored as song information in the file.
        EXPECT_STREQ(getSongInfo(read.get(), "QUELM_LAUNCH"), c.launch);
        EXPECT_EQ(getElt(read.get(), "spare"), nullptr) << "the library stays out";
        EXPECT_EQ(getElt(read.get(), "__ImportAudioGrp__"), nullptr);
        // Four tracks are written: bass, drums, voice and wide; spare stays outside the structure.
        EXPECT_EQ(countTracks(read.get()), 4);
        // The launch mix of each case; for ALL it is a generated mix holding all four tracks.
        KMix* launchMix = getDefaultMix(read->mixes);
        if (c.defaultMix) {
            ASSERT_NE(launchMix, nullptr);
            EXPECT_STREQ(launchMix->name, c.defaultMix);
        }
        if (c.choice == KObjFile::AllTracksMix) {
            EXPECT_EQ(launchMix->trackCount, 4);
        }
        // "wide" was set to be exported in mono.
        KTrackChunk* wide = trackChunkOf(getElt(read.get(), "wide"));
        ASSERT_NE(wide, nullptr);
        // The embedded stream of wide is opened from the written file to read its channel count.
        KEmbeddedTrack* embedded = openEmbeddedTrack(path.toUtf8().constData(), wide->stream);
        ASSERT_NE(embedded, nullptr);
        EXPECT_EQ(embeddedTrackChannels(embedded), 1);
        closeEmbeddedTrack(&embedded);
    }
    freeStreamFormat(&format);
    // The three exports changed nothing in the document itself.
    EXPECT_EQ(fingerprint(f.doc), before) << "exporting leaves the document unchanged";
}

TEST(FacadeDocument, ExportRefusesWhatCannotBePlayed)
{
    FacadeFixture f;
    f.track("spare");
    KStreamFormat* format = wavFormat();
    const QString path = QString::fromStdString(f.folder.file("x.quelm"));

    // Only a library track exists, so there is nothing to play.
    EXPECT_FALSE(f.doc.exportToQuelmFile(path, format, nullptr, KObjFile::RandomMix))
        << "no track in the structure";
    f.group("Band", {"bass"});
    // No mix has been saved, so a default-mix launch is refused while a random one succeeds.
    EXPECT_FALSE(f.doc.exportToQuelmFile(path, format, nullptr, KObjFile::DefaultMix))
        << "no default mix";
    EXPECT_TRUE(f.doc.exportToQuelmFile(path, format, nullptr, KObjFile::RandomMix));

    // A cancelled export writes nothing and keeps the earlier file.
    const std::string earlier = readBytes(path.toStdString());
    KObjProgress cancelled;
    // Cancelled before the export starts. The export returns false, marks the progress Failed,
    // leaves the file's bytes as they were, and leaves nothing readable at the .part path.
    cancelled.requestCancel();
    EXPECT_FALSE(f.doc.exportToQuelmFile(path, format, &cancelled, KObjFile::RandomMix));
    EXPECT_EQ(cancelled.getState(), KObjProgress::Failed);
    EXPECT_EQ(readBytes(path.toStdString()), earlier);
    EXPECT_TRUE(readBytes(path.toStdString() + ".part").empty());
    freeStreamFormat(&format);
}

TEST(FacadeDocument, UsableAudioIsWhatTheEngineOpensAndWhatMatchesTheWantedFormat)
{
    FacadeFixture f;
    const QString good = f.wav("good");
    // A name the engine knows does not make an audio file.
    const QString impostor =
        QString::fromStdString(writeBytes(f.folder.path(), "noise.wav", noiseBytes(2000)));
    const QString missing = QString::fromStdString(f.folder.file("absent.wav"));
    KStreamFormat* wav = wavFormat();
    KStreamFormat* otherRate = wavFormat();
    // The same WAV format at half the rate, so the tone matches it in everything but rate.
    otherRate->rate = 22050.0;

    struct Case {
        const char* what;
        QString path;
        const KStreamFormat* wanted;
        bool usable;
    };
    // A real tone passes with no wanted format or with its own format, and fails at another rate.
    // Noise named .wav and a missing file fail either way.
    const Case cases[] = {
        {"a tone, any format", good, nullptr, true},
        {"a tone, its own format", good, wav, true},
        {"a tone, another rate", good, otherRate, false},
        {"noise named .wav, any format", impostor, nullptr, false},
        {"noise named .wav, a format", impostor, wav, false},
        {"no file", missing, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KObjFile::isUsableAudio(c.path, c.wanted), c.usable) << c.what;
    freeStreamFormat(&wav);
    freeStreamFormat(&otherRate);
}
