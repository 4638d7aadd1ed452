// Tracks, groups, the library and names.
#include "FacadeFixture.h"
#include "FileSizeLimit.h"
#include "QuelmOLib.h"
#include "TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(FacadeStructure, ImportedTrackJoinsTheLibraryUnderItsFileName)
{
    FacadeFixture f;
    QSignalSpy added(&f.doc, &KCtrlFile::addedTrack);

    const QString first = f.doc.addTrack(f.wav("drums"));
    // Importing the same file twice gives the second track its file name with " (2)" added.
    const QString second = f.doc.addTrack(f.wav("drums"));

    EXPECT_EQ(first, "drums");
    EXPECT_EQ(second, "drums (2)");
    EXPECT_EQ(added.count(), 2);
    EXPECT_TRUE(f.doc.isParent(KObjFile::ImportAudioGrpName, first));
    EXPECT_EQ(f.doc.getParent(first), KObjFile::ImportAudioGrpName);
    // A track in the library is not counted as a top element.
    EXPECT_TRUE(f.doc.getTopElement().isEmpty()) << "the library is no part of the structure";
    EXPECT_EQ(f.doc.getTrackChannels(first), 1);
    EXPECT_EQ(f.doc.getTrackSize(first), 4410);
    EXPECT_DOUBLE_EQ(f.doc.getTrackRate(first), 44100.0);
    EXPECT_EQ(f.doc.getTrackBPS(first), 16);
    // getTracksRates leaves out library tracks, so it is empty here.
    EXPECT_TRUE(f.doc.getTracksRates().isEmpty()) << "the library's tracks never play";
}

// The export's default rate is the highest of these: sounds left in the
// library must not raise it.
TEST(FacadeStructure, RatesAreThoseOfTheTracksThatCanPlay)
{
    FacadeFixture f;
    // Writes a 16-bit PCM wav of rate / 10 frames at the given rate, for example 9600 frames at
    // 96000, and imports it under that name.
    auto toneAt = [&](const QString& name, int rate) {
        Tone tone;
        tone.rate = rate;
        tone.frames = rate / 10;
        const QString path = QString::fromStdString(writeSndFileTone(
            f.folder.path(), name.toStdString() + ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
        return f.doc.addTrack(path, name);
    };
    toneAt("hi-res a", 96000);
    toneAt("hi-res b", 96000);
    toneAt("drums", 44100);
    toneAt("pad", 32000);
    f.group("Band", {"drums", "pad"});
    // Only Band's two tracks count, so the two 96000 tracks in the library add nothing. The rates
    // come in ascending order.
    EXPECT_EQ(f.doc.getTracksRates(), (QList<double>{32000.0, 44100.0}));

    f.group("Extra", {"hi-res a"});
    // Moving one hi-res track into a group adds 96000 once, even though two tracks have that rate.
    EXPECT_EQ(f.doc.getTracksRates(), (QList<double>{32000.0, 44100.0, 96000.0}));
}

TEST(FacadeStructure, FileThatDoesNotOpenGivesNoTrack)
{
    FacadeFixture f;
    QSignalSpy added(&f.doc, &KCtrlFile::addedTrack);
    const QString noise =
        QString::fromStdString(writeBytes(f.folder.path(), "noise.wav", noiseBytes(2000)));

    // Unreadable bytes and a path with no file both give an empty name and no addedTrack signal.
    EXPECT_TRUE(f.doc.addTrack(noise).isEmpty());
    EXPECT_TRUE(f.doc.addTrack(f.folder.file("missing.wav").c_str()).isEmpty());
    EXPECT_EQ(added.count(), 0);
    EXPECT_TRUE(f.doc.getTrackNames().isEmpty());
}

TEST(FacadeStructure, BadNamesAreRefusedEverywhere)
{
    FacadeFixture f;
    f.group("Band", {"bass"});
    f.track("loose");
    // The names cover an empty name, existing names, angle brackets, a name with a reserved
    // prefix, and the library group's name.
    const QStringList bad = {
        "", "bass", "Band", "a<b", "a>b", "__UnusefullGrp__x", KObjFile::ImportAudioGrpName,
        // The engine renumbers automatic constraint names when one is deleted.
        "Const_3"};
    for (const QString& name : bad) {
        SCOPED_TRACE(name.toStdString());
        if (!name.isEmpty()) { // an empty name asks for the file's name
            EXPECT_TRUE(f.doc.addTrack(f.wav("t"), name).isEmpty());
        }
        // A group or a rename with a bad name is refused in every case.
        EXPECT_FALSE(f.doc.createGroupWithRemovingElements(name, {"loose"}, 0, 1));
        EXPECT_FALSE(f.doc.renameElt("loose", name));
    }
    // After all the refusals, loose is still a track in the library.
    EXPECT_EQ(f.doc.getParent("loose"), KObjFile::ImportAudioGrpName);
    EXPECT_TRUE(f.doc.isTrack("loose"));
}

TEST(FacadeStructure, GroupTakesItsElementsOutOfWhereTheyWere)
{
    FacadeFixture f;
    f.group("Rhythm", {"bass", "drums"});
    QSignalSpy left(&f.doc, &KCtrlFile::removedEltFromGroup);
    QSignalSpy created(&f.doc, &KCtrlFile::addedGroup);

    // The new group takes bass out of Rhythm, which emits removedEltFromGroup once.
    ASSERT_TRUE(f.doc.createGroupWithRemovingElements("Low", {"bass"}, 1, 5));

    EXPECT_EQ(f.doc.getParent("bass"), "Low");
    EXPECT_EQ(f.doc.getSubElt("Rhythm"), QStringList{"drums"});
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(created.count(), 1);
    EXPECT_EQ(f.doc.getGroupMinPlay("Low"), 1);
    // The maximum of 5 asked for is held to Low's one member.
    EXPECT_EQ(f.doc.getGroupMaxPlay("Low"), 1) << "max is clamped to the members";
    // Group names come back in creation order.
    EXPECT_EQ(f.doc.getGroupNames(), (QStringList{"Rhythm", "Low"}));
}

TEST(FacadeStructure, GroupsNestAndDepthsFollow)
{
    FacadeFixture f;
    f.group("Rhythm", {"bass", "drums"});
    f.group("Song", {"voice"});
    QSignalSpy modified(&f.doc, &KCtrlFile::modifiedElement);

    ASSERT_TRUE(f.doc.addEltInGroup("Song", "Rhythm"));

    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(f.doc.isParent("Song", "bass"));
    EXPECT_FALSE(f.doc.isParent("bass", "Song"));
    // Song is at depth 0, Rhythm at 1 and bass at 2, so the tree has three levels and depth 1
    // holds Rhythm and voice.
    EXPECT_EQ(f.doc.getEltDepth("bass"), 2);
    EXPECT_EQ(f.doc.getTreeDepth(), 3);
    EXPECT_EQ(f.doc.getTopElement(), QStringList{"Song"});
    EXPECT_EQ(f.doc.getEltsInNthDepth(1), (QStringList{"Rhythm", "voice"}));
    EXPECT_FALSE(f.doc.addEltInGroup("Rhythm", "Song")) << "a group cannot go inside itself";
    EXPECT_FALSE(f.doc.addEltInGroup(KObjFile::ImportAudioGrpName, "Rhythm"));
}

TEST(FacadeStructure, TrackTakenOutOfItsGroupGoesBackToTheLibrary)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums"});
    const QString rule = f.doc.createExclu({"bass", "drums"}, "one at a time");
    QSignalSpy left(&f.doc, &KCtrlFile::removedEltFromGroup);
    QSignalSpy removed(&f.doc, &KCtrlFile::removedElement);

    // bass goes back to the library, and the exclusion, now down to drums alone, is removed with
    // one removedElement signal.
    ASSERT_TRUE(f.doc.removeEltFromGroup("Band", "bass"));

    EXPECT_EQ(f.doc.getParent("bass"), KObjFile::ImportAudioGrpName);
    EXPECT_EQ(left.count(), 1);
    EXPECT_FALSE(f.doc.isElement(rule)) << "an exclusion of one element is removed";
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), rule);
}

TEST(FacadeStructure, RemovingAGroupSendsItsTracksToTheLibrary)
{
    FacadeFixture f;
    f.group("Inner", {"bass"});
    f.group("Outer", {"Inner", "voice"});
    QSignalSpy removed(&f.doc, &KCtrlFile::removedElement);

    // Removing Outer also removes the nested Inner. removedElement fires for both, with Outer
    // last, and their tracks return to the library.
    ASSERT_TRUE(f.doc.removeElement("Outer"));

    EXPECT_FALSE(f.doc.isElement("Inner"));
    EXPECT_FALSE(f.doc.isElement("Outer"));
    EXPECT_EQ(f.doc.getParent("bass"), KObjFile::ImportAudioGrpName);
    EXPECT_EQ(f.doc.getParent("voice"), KObjFile::ImportAudioGrpName);
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed.last().at(0).toString(), "Outer");
    // The library group itself cannot be removed.
    EXPECT_FALSE(f.doc.removeElement(KObjFile::ImportAudioGrpName));
}

TEST(FacadeStructure, RenamingATrackCarriesItsAlwaysOnAndSignals)
{
    FacadeFixture f;
    f.group("Band", {"bass"});
    ASSERT_TRUE(f.doc.setEltNotMute("bass", true));
    QSignalSpy renamed(&f.doc, &KCtrlFile::renamedElement);

    // The rename emits one signal. The always-on state moves to the new name, and the name built
    // from the old one is gone.
    ASSERT_TRUE(f.doc.renameElt("bass", "low"));

    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(f.doc.getSubElt("Band"), QStringList{"low"});
    EXPECT_TRUE(f.doc.isNotMute("low"));
    EXPECT_FALSE(f.doc.isElement(KObjFile::NotMuteGroupPrefix + "bass"));
}

TEST(FacadeStructure, TrackPathMovesOnlyToAReadableFile)
{
    FacadeFixture f;
    f.track("voice");
    const QString stereo = f.wav("voice-st", 2);

    // A path with no file is refused. A readable stereo file is taken, and the channel count
    // follows it.
    EXPECT_FALSE(f.doc.setTrackPath("voice", f.folder.file("none.wav").c_str()));
    ASSERT_TRUE(f.doc.setTrackPath("voice", stereo));
    EXPECT_EQ(f.doc.getTrackPath("voice"), stereo);
    EXPECT_EQ(f.doc.getTrackChannels("voice"), 2);
}

TEST(FacadeStructure, StereoToMonoConvertsInPlaceOrBeside)
{
    FacadeFixture f;
    const QString stereo = f.wav("st", 2);
    const QString beside = QString::fromStdString(f.folder.file("st_mono.wav"));

    // The first call writes a mono copy beside the original, the second converts in place, and a
    // third fails because the file is already mono.
    ASSERT_TRUE(QuelmOLib::convertStereoToMono(stereo, beside));
    ASSERT_TRUE(QuelmOLib::convertStereoToMono(stereo, stereo));
    EXPECT_FALSE(QuelmOLib::convertStereoToMono(stereo, stereo)) << "already mono";

    // Both the copy and the converted original import as mono tracks.
    for (const QString& path : {beside, stereo}) {
        f.doc.addTrack(path);
    }
    for (const QString& name : f.doc.getTrackNames())
        EXPECT_EQ(f.doc.getTrackChannels(name), 1) << name.toStdString();
}

// A conversion in place that the disk refuses halfway keeps the stereo file.
TEST(FacadeStructure, RefusedMonoConversionLeavesTheFileWhole)
{
    FacadeFixture f;
    const QString stereo = f.wav("st", 2);
    const QByteArray before = TestFiles::readAll(stereo);
    {
        // With the limit active the in-place conversion fails partway, yet the stereo bytes stay
        // as they were and no temporary is left beside them.
        FileSizeLimit limit(2048);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(QuelmOLib::convertStereoToMono(stereo, stereo));
    }
    EXPECT_EQ(TestFiles::readAll(stereo), before);
    EXPECT_EQ(QDir(QString::fromStdString(f.folder.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("st.wav")});
}

TEST(FacadeStructure, ColourGoesDownTheSubtreeOnlyWhenAsked)
{
    FacadeFixture f;
    f.group("Inner", {"bass"});
    f.group("Outer", {"Inner"});
    const QColor red(0xe7, 0x6b, 0x4a);

    // Without the subtree flag only Outer takes the colour, and Inner's colour stays invalid. With
    // the flag, white reaches bass two levels down.
    ASSERT_TRUE(f.doc.setEltColor("Outer", red, false));
    EXPECT_EQ(f.doc.getEltColor("Outer"), red);
    EXPECT_FALSE(f.doc.getEltColor("Inner").isValid());
    ASSERT_TRUE(f.doc.setEltColor("Outer", Qt::white, true));
    EXPECT_EQ(f.doc.getEltColor("bass"), QColor(Qt::white));
}
