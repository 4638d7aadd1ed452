// A named mix of an interactive file sounds the same in the listener core
// as in the program that reads the file back (as `quelmtool render` does):
// the same tracks play, every element takes the same step, each track the
// same stereo gain, the master the same gains and the equaliser the same
// bin gains, to the bit, mix after mix.
#include "Container.h"
#include "Description.h"
#include "Equalizer.h"
#include "VersionGains.h"

#include "AudioFixtures.h"
#include "DocumentLoader.h"
#include "KEqualization.h"
#include "KFile.h"
#include "KMix.h"
#include "KMixPlan.h"
#include "KObjProgress.h"
#include "KStreamFormat.h"
#include "ToolDocument.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <iterator>

namespace
{

QString tone(TempFolder& folder, const std::string& name, int channels)
{
    Tone t;
    t.channels = channels;
    t.frames = 600;
    return QString::fromStdString(
        writeSndFileTone(folder.path(), name + ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, t));
}

// Groups in groups with levels and pans, a rule over tracks of two groups
// with one of them moved to a group made after it (so that its first father
// is hidden), a track left in the library, and mixes storing gains the desk cannot make: a track
// above 4.0, a gain below the floor, a group above 4.0, a master beyond the
// range.
void buildPiece(ToolDocument& doc, TempFolder& folder)
{
    int n = 0;
    for (const char* name : {"a", "b", "c", "d", "lib"})
        ASSERT_EQ(doc.addTrack(tone(folder, name, 1 + n++ % 2), name), name);
    ASSERT_TRUE(doc.createGroupWithRemovingElements("G1", {"a", "b"}, 0, 2));
    ASSERT_TRUE(doc.createGroupWithRemovingElements("G2", {"c", "G1"}, 0, 2));
    ASSERT_TRUE(doc.createGroupWithRemovingElements("G3", {"d"}, 0, 1));
    ASSERT_NE(doc.createExclu({"a", "d"}, "a or d"), "");
    // d moves to a group made after the rule.
    ASSERT_TRUE(doc.createGroupWithRemovingElements("G4", {"d"}, 0, 1));
    ASSERT_TRUE(doc.setPan("G4", 0.5));
    ASSERT_TRUE(doc.setDefEltLevel("b", -12));
    ASSERT_TRUE(doc.setDefEltLevel("G2", 9));
    ASSERT_TRUE(doc.setPan("a", 0.3));
    ASSERT_TRUE(doc.setPan("b", -0.7));
    ASSERT_TRUE(doc.setPan("G1", 0.25));
    ASSERT_TRUE(doc.setPan("G2", -0.4));
    ASSERT_TRUE(doc.setPan("d", 0.9));
    for (const char* t : {"a", "b", "d"})
        doc.setEltStatus(t, true, false);
    ASSERT_TRUE(doc.setElementLevel("a", 30, NoMixSolver, false));
    ASSERT_TRUE(doc.setElementLevel("G1", -45, NoMixSolver, false));
    ASSERT_TRUE(doc.setElementLevel("d", -7, NoMixSolver, false));
    ASSERT_TRUE(doc.saveCurrentMix("First"));
    ASSERT_TRUE(doc.setMixLevel("First", 12));
    ASSERT_TRUE(doc.setMixPan("First", -0.3));
    ASSERT_TRUE(
        doc.setMixMastering("First", {{0, -3.0}, {120, 4.5}, {1000, -2.25}, {16000, -12.0}}));
    doc.setEltStatus("d", false, false);
    doc.setEltStatus("c", true, false);
    ASSERT_TRUE(doc.saveCurrentMix("Wild"));
    KMix* wild = getNamedMix(doc.engineFile()->mixes, "Wild");
    ASSERT_NE(wild, nullptr);
    setMixEltLevel(wild, "a", 5.5);
    setMixEltLevel(wild, "b", 1e-9);
    setMixEltLevel(wild, "G2", 7.25);
    setMixEltLevel(wild, "c", 0.0);
    wild->masterLevel = 9.0;
    wild->masterPan = 0.6;
    ASSERT_TRUE(doc.setMixMastering("Wild", {{50, 1.3337}, {700, -0.5}, {3000, 6.02}}));
    doc.setEltStatus("c", false, false);
    ASSERT_TRUE(doc.saveCurrentMix("Quiet"));
    ASSERT_TRUE(doc.setMixAsDefault("First"));
}

std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The equaliser's bin gains as the program builds them; empty without one.
std::vector<double> programEqGains(const KObjFile& doc, const QString& mix, double rate)
{
    KEqFilter* filter = masterEqFilter(doc.getMixMastering(mix), rate);
    if (!filter)
        return {};
    std::vector<double> gains(filter->curve->ampl, filter->curve->ampl + filter->bins);
    freeEqFilter(&filter);
    return gains;
}

} // namespace

TEST(VersionGainsAgreement, EveryMixSoundsAsTheProgramReadsIt)
{
    TempFolder folder;
    ToolDocument built;
    buildPiece(built, folder);
    if (HasFatalFailure())
        return;
    KStreamFormat* format = newStreamFormat();
    format->format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    format->rate = 44100;
    KObjProgress progress;
    const std::string path = folder.file("piece.quelm");
    ASSERT_TRUE(built.exportToQuelmFile(QString::fromStdString(path), format, &progress,
                                        KObjFile::DefaultMix))
        << progress.getMsg().toStdString();
    freeStreamFormat(&format);

    qlisten::Container container;
    std::string error;
    ASSERT_TRUE(qlisten::readContainer(fileBytes(path), container, error)) << error;
    qlisten::Piece piece;
    ASSERT_TRUE(qlisten::readDescription(container.description, piece, error)) << error;
    LoadedDocument loaded = loadPieceDocument(QString::fromStdString(path), "test");
    ToolDocument& doc = *loaded.document;

    // Each mix in turn, and again in another order: a mix starts from the
    // steps the one before left.
    for (const char* name : {"Wild", "First", "Quiet", "Wild", "Quiet", "First", "Wild"}) {
        SCOPED_TRACE(name);
        const int index = piece.mixIndex(name);
        ASSERT_GE(index, 0);
        std::vector<int> before;
        for (const qlisten::Element& element : piece.elements)
            before.push_back(doc.getElementLevel(QString::fromStdString(element.name)));
        ASSERT_TRUE(doc.setCurrentMix(name));
        const qlisten::VersionLevels version =
            qlisten::mixVersion(piece, piece.mixes[index], before);
        const qlisten::VersionGains gains = qlisten::versionGains(piece, version);

        QStringList tracks;
        for (int track : version.tracks)
            tracks.append(QString::fromStdString(piece.elements[track].name));
        EXPECT_EQ(tracks, doc.getPlayedTracks());
        for (size_t i = 0; i < piece.elements.size(); ++i) {
            const QString element = QString::fromStdString(piece.elements[i].name);
            EXPECT_EQ(version.steps[i], doc.getElementLevel(element)) << element.toStdString();
        }
        for (int track : version.tracks) {
            double program[2];
            ASSERT_TRUE(doc.getTrackOutputGains(QString::fromStdString(piece.elements[track].name),
                                                program));
            EXPECT_EQ(gains.tracks[track].left, program[0]) << piece.elements[track].name;
            EXPECT_EQ(gains.tracks[track].right, program[1]) << piece.elements[track].name;
        }
        double master[2];
        KObjFile::masterGains(doc.getMixLevel(name), doc.getMixPan(name), master);
        EXPECT_EQ(gains.master.left, master[0]);
        EXPECT_EQ(gains.master.right, master[1]);

        for (double rate : {44100.0, 96000.0}) {
            const auto stage = qlisten::masterEqualizer(piece.mixes[index], rate);
            const std::vector<double> expected = programEqGains(doc, name, rate);
            ASSERT_EQ(stage != nullptr, !expected.empty()) << rate;
            if (stage)
                EXPECT_EQ(stage->gains(), expected) << rate;
        }
    }
}
