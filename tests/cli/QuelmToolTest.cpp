// quelmtool end to end: the real program run on projects, interactive files
// and mix files that the tests make through the facade.
#include "AudioFixtures.h"
#include "KCtrlFile.h"
#include "KExportChoice.h"
#include "KErrors.h"
#include "KLoudness.h"
#include "KQuelmFile.h"
#include "KObjProgress.h"
#include "KSelectionSolver.h"
#include "KStreamFormat.h"
#include "KXml.h"
#include "Options.h"
#include "QuelmOLib.h"
#include "TestFiles.h"
#include "ToolDocument.h"
#include "ToolError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <vector>

namespace
{

// What one run of the tool left behind: its exit code and both output streams, each read whole as
// UTF-8 after the process ended.
struct Outcome {
    // Stays -1 unless the process ended with a normal exit, so a crash or kill never matches an
    // expected 0, 1 or 2.
    int code = -1;
    QString out;
    QString err;
};

// Starts the built executable at QUELMTOOL_PATH with the given arguments and blocks until it ends.
// Each call is a separate process, so a test sees only what the tool prints and the files it
// writes, never its internal state.
Outcome quelmtool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUELMTOOL_PATH), arguments);
    // The limit is 120000 ms, two minutes; the exit status read next decides how the run is
    // reported, whatever this returns.
    process.waitForFinished(120000);
    Outcome run;
    // exitCode() means something only after a normal exit; any other ending is mapped to -1, so it
    // can never pass as success.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Turns an Outcome into "exit N", then stdout, then stderr on separate lines, for streaming after
// a failed expectation so the tool's own messages show in the test log.
std::string describe(const Outcome& run)
{
    // The two-argument arg() fills %2 and %3 in one pass, so a "%3" that happens to be printed on
    // stdout is not replaced again by stderr.
    return QStringLiteral("exit %1\nstdout: %2\nstderr: %3")
        .arg(run.code)
        .arg(run.out, run.err)
        .toStdString();
}

// Runs "info FILE --json" and parses stdout. A nonzero exit is recorded with EXPECT, not ASSERT,
// so the calling test goes on; output that is not a JSON object yields an empty object, and later
// lookups then read as missing values and fail their own checks.
QJsonObject jsonInfo(const QString& file)
{
    const Outcome run = quelmtool({QStringLiteral("info"), file, QStringLiteral("--json")});
    EXPECT_EQ(run.code, 0) << describe(run);
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// Linear search for the first element whose "name" string equals name. Returns an empty object
// when none matches, so chained value() calls read undefined and the comparison fails instead of
// the test crashing.
QJsonObject byName(const QJsonArray& array, const QString& name)
{
    for (const QJsonValue& v : array)
        if (v.toObject().value(QStringLiteral("name")).toString() == name)
            return v.toObject();
    return {};
}

// Collects "name" from every element in array order; an element without one gives an empty string,
// so positions stay aligned with the array.
QStringList namesOf(const QJsonArray& array)
{
    QStringList names;
    for (const QJsonValue& v : array)
        names << v.toObject().value(QStringLiteral("name")).toString();
    return names;
}

// Takes the list by value and sorts the copy, for comparing sets of names whose order the tool
// does not fix; where order matters, as for mixes with the default first, namesOf is compared
// unsorted.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A whole decoded sound file. Samples are interleaved by channel, so a stereo file of 4410 frames
// holds 8820 shorts; zero channels and rate mark a file that could not be opened.
struct Audio {
    int channels = 0;
    int rate = 0;
    std::vector<short> samples;
};

// Reads every frame through libsndfile, converted to 16-bit shorts, so renders written in
// different sample formats compare in the same units.
Audio readAudio(const QString& path)
{
    // libsndfile needs the format field zero before opening a file for reading; the brace
    // initialiser zeroes the whole struct.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    Audio audio;
    // An unreadable or absent file returns the empty Audio, whose zero shape makes
    // largestDifference return -1 against any real render.
    if (!file)
        return audio;
    audio.channels = info.channels;
    audio.rate = info.samplerate;
    // frames is a 64-bit count and the product is formed before the cast; 4410 frames of 2
    // channels reserve 8820 samples.
    audio.samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_short(file, audio.samples.data(), info.frames);
    sf_close(file);
    return audio;
}

// Largest difference between two renders, in 16-bit steps; -1 when their
// shapes differ.
int largestDifference(const Audio& a, const Audio& b)
{
    // Only renders with equal channels, rate and sample count are compared; any mismatch returns
    // -1 at once, before a sample is read.
    if (a.channels != b.channels || a.rate != b.rate || a.samples.size() != b.samples.size())
        return -1;
    int largest = 0;
    for (size_t i = 0; i < a.samples.size(); ++i)
        largest = std::max(largest, std::abs(a.samples[i] - b.samples[i]));
    return largest;
}

// Largest sample magnitude in 16-bit steps. Tests compare it with 1000 to tell a sounding render
// from one that is silent or nearly so.
short peakOf(const Audio& audio)
{
    short peak = 0;
    for (short s : audio.samples)
        peak = std::max<short>(peak, static_cast<short>(std::abs(s)));
    return peak;
}

// A piece in a temporary folder: four tones (drums in stereo) in two
// groups, an implication, an exclusion, two mixes, song information.
class QuelmTool : public ::testing::Test
{
protected:
    // One temporary folder per test; gtest builds a new fixture for each test, so files and the
    // document never carry over between tests.
    TempFolder folder;
    // The document the tests edit through the facade and then save; its rules, mixes and track
    // names are what the tool's output is checked against.
    ToolDocument doc;

    // Turns a file name into its path inside the temporary folder; tests both pass these paths to
    // the tool and compare them with the paths it prints.
    QString path(const QString& name) const
    {
        return QString::fromStdString(folder.file(name.toStdString()));
    }

    // Writes a 16-bit PCM WAV called name plus ".wav" of 4410 frames and returns its path. The
    // info test reads these files back at 44100 Hz, so each lasts 4410 / 44100 = 0.1 s.
    QString tone(const QString& name, int channels, double frequency)
    {
        Tone tone;
        tone.channels = channels;
        tone.frames = 4410;
        tone.frequency = frequency;
        tone.amplitude = 0.3;
        return QString::fromStdString(writeSndFileTone(folder.path(), name.toStdString() + ".wav",
                                                       SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    }

    // Tracks come first, then the groups that take them, then the rules and mixes that name them.
    // Rythme must play 1 to 2 of bass and drums, Melodie 0 to 1 of piano and voice. A failing
    // ASSERT here returns from this helper only; the calling test goes on and fails on its later
    // checks.
    void buildPiece()
    {
        // addTrack returns the name the track ends up with; every later call refers to tracks by
        // these four names, so each must be kept exactly as asked.
        ASSERT_EQ(doc.addTrack(tone("bass", 1, 110.0), "bass"), "bass");
        ASSERT_EQ(doc.addTrack(tone("drums", 2, 220.0), "drums"), "drums");
        ASSERT_EQ(doc.addTrack(tone("piano", 1, 440.0), "piano"), "piano");
        ASSERT_EQ(doc.addTrack(tone("voice", 1, 880.0), "voice"), "voice");
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Rythme", {"bass", "drums"}, 1, 2));
        ASSERT_TRUE(doc.createGroupWithRemovingElements("Melodie", {"piano", "voice"}, 0, 1));
        // The rule names returned here are kept in imply and exclu, because tests find the rules
        // in the tool's output by those names; an empty name means the rule was not created.
        imply = doc.createImply("drums", {"bass"}, "la basse suit");
        exclu = doc.createExclu({"piano", "voice"}, "un seul soliste");
        ASSERT_FALSE(imply.isEmpty());
        ASSERT_FALSE(exclu.isEmpty());
        // The title "Pièce" and the year are read back by InfoDescribesTheProject; the three empty
        // strings leave those fields blank.
        ASSERT_TRUE(doc.setGenMediaInfo("Pièce", "Quelqu'un", "", "", "", 2024));

        // A mix is saved from the current element status, so the status is reset before each mix;
        // without it Fort would also keep piano from Calme. Calme, saved first, is the mix info
        // reports as the default.
        doc.resetEltsStatus();
        doc.setEltStatus("bass", true, false);
        doc.setEltStatus("piano", true, false);
        ASSERT_TRUE(doc.saveCurrentMix("Calme"));
        doc.resetEltsStatus();
        doc.setEltStatus("drums", true, false);
        doc.setEltStatus("bass", true, false);
        doc.setEltStatus("voice", true, false);
        // The voice's level in Fort; info reports it as level -30.0 for voice inside that mix.
        doc.setElementLevel("voice", -30, NoMixSolver, false);
        ASSERT_TRUE(doc.saveCurrentMix("Fort"));
        // Mastering with three pairs on Fort only; info then reports Fort as equalised, in the
        // project and in each exported file.
        ASSERT_TRUE(doc.setMixMastering("Fort", {{100, 3.0}, {1000, -6.0}, {8000, 2.0}}));
        doc.resetEltsStatus();
    }

    // The document as a project file.
    QString saveProject(const QString& name)
    {
        // Wraps the document's XML description in a VANTREL_PROJECT root element, the form of the
        // project files the tool reads. Any failed step, checked in order, returns an empty path,
        // which callers assert against.
        KXml root(QStringLiteral("VANTREL_PROJECT"), QString());
        KXml* description = doc.exportToXmlDesc(false);
        const QString file = path(name);
        if (!description || !root.addSubObject(description) ||
            !QuelmOLib::writeStreamInFile(file, root.exportToStream()))
            return QString();
        return file;
    }

    // Builds the piece only while the document has no tracks, so a test that already called
    // buildPiece or added tracks keeps its own document; each call rewrites piece.qlprj.
    QString project()
    {
        if (doc.getTrackNames().isEmpty())
            buildPiece();
        return saveProject(QStringLiteral("piece.qlprj"));
    }

    // The facade's render of a mix, as the Export page asks for it.
    QString facadeRender(const QString& mix, const QString& name)
    {
        // The format record is released after the export whether or not it succeeded; the returned
        // path is empty when the facade reports failure.
        KStreamFormat* format = KExportChoice::newFormatRecord(QLX_FMT_WAV | 0x02, 44100.0);
        KObjProgress progress;
        const bool done = doc.exportQlmixToAudioFile(mix, path(name), format, &progress);
        freeStreamFormat(&format);
        return done ? path(name) : QString();
    }

    // Names of the rules created by buildPiece; empty until it has run.
    QString imply;
    QString exclu;
};

// Calls the option parsers directly, without starting the tool. Each table row pairs a text with
// the code it must yield; "WAV:32" and "b.AIF" show that names and extensions are read without
// regard to case.
TEST(QuelmToolOptions, FormatsAndValuesParse)
{
    const struct {
        const char* text;
        int code;
    } exports[] = {
        {"vorbis", 0x510104}, {"vorbis:-1", 0x5100FF}, {"vorbis:10", 0x51010A},
        {"wav", 0x010002},    {"wav:8", 0x010005},     {"aiff:24", 0x020003},
        {"au", 0x030002},     {"caf:float", 0x180006}, {"raw:8", 0x040001},
        {"WAV:32", 0x010004},
    };
    for (const auto& c : exports)
        EXPECT_EQ(parseExportFormat(QString::fromLatin1(c.text)), c.code) << c.text;

    const struct {
        const char* path;
        int code;
    } renders[] = {
        {"a.wav", 0x010002},  {"b.AIF", 0x020002}, {"c.au", 0x030002},  {"d.caf", 0x180002},
        {"e.flac", 0x170002}, {"f.ogg", 0x510104}, {"g.mp3", 0x5200C0},
    };
    for (const auto& c : renders)
        EXPECT_EQ(renderFormatOfPath(QString::fromLatin1(c.path)), c.code) << c.path;

    // "flac" and "mp3" are refused as export formats although render accepts .flac and .mp3 paths;
    // a quality of 11 and an empty text are refused too.
    for (const char* bad : {"vorbis:11", "vorbis:x", "wav:12", "flac", "mp3", ""})
        EXPECT_THROW(parseExportFormat(QString::fromLatin1(bad)), ToolError) << bad;
    // A render path needs a known audio extension; a path with none, ".txt" or the tool's own
    // ".quelm" is refused.
    for (const char* bad : {"out", "out.txt", "out.quelm"})
        EXPECT_THROW(renderFormatOfPath(QString::fromLatin1(bad)), ToolError) << bad;
    // Zero, negative, non-numeric and "1e9" rates are all refused with ToolError.
    for (const char* bad : {"0", "-5", "fast", "1e9"})
        EXPECT_THROW(parseRate(QString::fromLatin1(bad)), ToolError) << bad;
    // Only lowercase "random" is tried here as accepted; "Default" with a capital is refused, and
    // a negative seed is refused.
    EXPECT_EQ(parseDefaultMix("random"), KObjFile::RandomMix);
    EXPECT_THROW(parseDefaultMix("Default"), ToolError);
    EXPECT_THROW(parseSeed("-1"), ToolError);
}

// Options are declared as taking a value (true) or as flags (false). "--" ends option parsing, so
// the "--out" after it is kept as a positional argument; "--rate=22050" gives the value in the
// same word.
TEST(QuelmToolOptions, ArgumentsSplitIntoPositionalsAndOptions)
{
    const QList<KnownOption> known = {{"rate", true}, {"force", false}};
    const ParsedArguments parsed =
        parseArguments({"in", "--rate", "48000", "--force", "--", "--out"}, known);
    EXPECT_EQ(parsed.positional, (QStringList{"in", "--out"}));
    EXPECT_EQ(parsed.value("rate"), "48000");
    EXPECT_TRUE(parsed.has("force"));
    EXPECT_EQ(parseArguments({"--rate=22050"}, known).value("rate"), "22050");

    // An unknown option, a value option with nothing after it, a value given to a flag, a repeated
    // flag and a short option are each refused.
    const QList<QStringList> refused = {
        {"--colour"}, {"--rate"}, {"--force=yes"}, {"--force", "--force"}, {"-f"}};
    for (const QStringList& arguments : refused) {
        try {
            parseArguments(arguments, known);
            // Reached only when parseArguments returns without throwing; a ToolError must carry
            // ExitUsage, and any other exception escapes and fails the test.
            ADD_FAILURE() << arguments.join(' ').toStdString();
        } catch (const ToolError& error) {
            EXPECT_EQ(error.code, ExitUsage);
        }
    }
}

// Runs info --json on the saved project and checks each section against what buildPiece put in:
// song, tracks with their format, group limits, both rules and both mixes.
TEST_F(QuelmTool, InfoDescribesTheProject)
{
    const QString file = project();
    ASSERT_FALSE(file.isEmpty());
    const QJsonObject info = jsonInfo(file);

    EXPECT_EQ(info.value("kind").toString(), "project");
    EXPECT_EQ(info.value("song").toObject().value("title").toString(), QStringLiteral("Pièce"));
    EXPECT_EQ(info.value("song").toObject().value("year").toInt(), 2024);

    const QJsonArray tracks = info.value("tracks").toArray();
    EXPECT_EQ(sorted(namesOf(tracks)), (QStringList{"bass", "drums", "piano", "voice"}));
    const QJsonObject drums = byName(tracks, "drums");
    EXPECT_EQ(drums.value("channels").toInt(), 2);
    EXPECT_EQ(drums.value("bits").toInt(), 16);
    EXPECT_EQ(drums.value("rate").toDouble(), 44100.0);
    EXPECT_EQ(drums.value("frames").toInt(), 4410);
    // 4410 frames at 44100 Hz give 0.1 s; the tolerance covers rounding of the printed double.
    EXPECT_NEAR(drums.value("seconds").toDouble(), 0.1, 1e-6);
    EXPECT_EQ(drums.value("group").toString(), "Rythme");
    // The track path is reported in full and must equal the path the fixture wrote the file to.
    EXPECT_EQ(drums.value("path").toString(), path("drums.wav"));

    const QJsonObject rythme = byName(info.value("structure").toArray(), "Rythme");
    EXPECT_EQ(rythme.value("kind").toString(), "group");
    EXPECT_EQ(rythme.value("minPlay").toInt(), 1);
    EXPECT_EQ(rythme.value("maxPlay").toInt(), 2);
    EXPECT_EQ(namesOf(rythme.value("members").toArray()), (QStringList{"bass", "drums"}));

    const QJsonArray rules = info.value("rules").toArray();
    const QJsonObject implication = byName(rules, imply);
    EXPECT_EQ(implication.value("kind").toString(), "implication");
    EXPECT_EQ(implication.value("implying").toString(), "drums");
    EXPECT_EQ(implication.value("members").toArray(), QJsonArray{"bass"});
    EXPECT_EQ(implication.value("description").toString(), "la basse suit");
    EXPECT_EQ(byName(rules, exclu).value("kind").toString(), "exclusion");

    const QJsonArray mixes = info.value("mixes").toArray();
    // ASSERT, because mixes[0] and mixes[1] below are read by index and would be out of range on a
    // shorter list.
    ASSERT_EQ(namesOf(mixes), (QStringList{"Calme", "Fort"})) << "the default first";
    EXPECT_TRUE(mixes[0].toObject().value("default").toBool());
    EXPECT_FALSE(mixes[1].toObject().value("default").toBool());
    EXPECT_EQ(namesOf(mixes[0].toObject().value("tracks").toArray()),
              (QStringList{"bass", "piano"}));
    EXPECT_TRUE(mixes[1].toObject().value("equalised").toBool());
    EXPECT_EQ(
        byName(mixes[1].toObject().value("tracks").toArray(), "voice").value("level").toDouble(),
        -30.0);

    // The text form tells the same.
    const Outcome text = quelmtool({"info", file});
    // Each expected fragment must appear somewhere in the text output; the full output is printed
    // when one is missing.
    EXPECT_EQ(text.code, 0) << describe(text);
    for (const char* expected : {"(project file)", "drums: ", "Rythme/ (plays 1 to 2)",
                                 "* Calme (default)", "implication: drums -> bass"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << text.out.toStdString();
}

// A mix file holds one named mix taken from the engine file and no tracks of its own; info reads
// it as kind "mix", and render refuses it with exit 1.
TEST_F(QuelmTool, InfoReadsAMixFile)
{
    const QString file = project();
    const QString mixFile = path("fort.qlmix");
    // A result of 1 or more is taken as a written file.
    ASSERT_GE(exportQuelmMixToFile(doc.engineFile(), mixFile.toUtf8().constData(), "Fort", 0), 1);

    const QJsonObject info = jsonInfo(mixFile);
    EXPECT_EQ(info.value("kind").toString(), "mix");
    const QJsonArray mixes = info.value("mixes").toArray();
    ASSERT_EQ(namesOf(mixes), QStringList{"Fort"});
    const QJsonObject fort = mixes[0].toObject();
    EXPECT_EQ(sorted(namesOf(fort.value("tracks").toArray())),
              (QStringList{"bass", "drums", "voice"}));
    EXPECT_TRUE(fort.value("equalised").toBool());
    EXPECT_FALSE(info.contains("tracks")) << "a mix file has no tracks of its own";

    const Outcome render = quelmtool({"render", mixFile, "--mix", "Fort", path("fort.wav")});
    EXPECT_EQ(render.code, 1);
    EXPECT_TRUE(render.err.contains("is a mix file")) << describe(render);
}

// check exits 0 on the valid project and 1 on one whose rules cannot all hold, naming the group
// and the rule. Export refuses the same project and writes nothing unless --ignore-conflicts is
// given; a deleted track file is then reported by its path alone.
TEST_F(QuelmTool, CheckNamesWhatStopsAnExport)
{
    const QString valid = project();
    const Outcome ok = quelmtool({"check", valid});
    EXPECT_EQ(ok.code, 0) << describe(ok);

    // A top group that must play both its members, which exclude each other.
    KCtrlFile clash;
    // The clash project is built in a separate KCtrlFile but writes its tracks into the same
    // temporary folder.
    const QString a = clash.addTrack(tone("a", 1, 330.0), "a");
    const QString b = clash.addTrack(tone("b", 1, 660.0), "b");
    // Duo must play 2 of its 2 members while the exclusion forbids both together, so no selection
    // satisfies both.
    ASSERT_TRUE(clash.createGroupWithRemovingElements("Duo", {a, b}, 2, 2));
    const QString exclusion = clash.createExclu({a, b}, QString());
    ASSERT_FALSE(exclusion.isEmpty());
    KXml root(QStringLiteral("VANTREL_PROJECT"), QString());
    ASSERT_TRUE(root.addSubObject(clash.exportToXmlDesc(false)));
    const QString clashing = path("clash.qlprj");
    ASSERT_TRUE(QuelmOLib::writeStreamInFile(clashing, root.exportToStream()));
    const Outcome conflict = quelmtool({"check", clashing});
    EXPECT_EQ(conflict.code, 1) << describe(conflict);
    EXPECT_TRUE(conflict.err.contains("Duo")) << describe(conflict);
    EXPECT_TRUE(conflict.err.contains(exclusion)) << describe(conflict);
    // An export asks for the conflict to be accepted first.
    const Outcome refused = quelmtool({"export", clashing, path("clash.quelm")});
    EXPECT_EQ(refused.code, 1) << describe(refused);
    EXPECT_TRUE(refused.err.contains("Duo")) << describe(refused);
    // A refused export must leave no partial output file behind.
    EXPECT_FALSE(QFileInfo::exists(path("clash.quelm")));
    const Outcome accepted =
        quelmtool({"export", clashing, path("clash.quelm"), "--ignore-conflicts"});
    EXPECT_EQ(accepted.code, 0) << describe(accepted);

    // Only piano.wav is removed; the error must name that path and no other track, such as
    // bass.wav, which is still present.
    ASSERT_TRUE(QFile::remove(path("piano.wav")));
    const Outcome missing = quelmtool({"check", valid});
    EXPECT_EQ(missing.code, 1) << describe(missing);
    EXPECT_TRUE(missing.err.contains(path("piano.wav"))) << describe(missing);
    EXPECT_FALSE(missing.err.contains("bass.wav")) << describe(missing);
}

// The tool judges a piece with the program's own check: a project saved
// with a mix rule still waiting for members passes; an element that the
// rules keep from ever playing fails, named, as does a refused description.
TEST_F(QuelmTool, CheckJudgesAsTheProgramDoes)
{
    buildPiece();
    // A rule group over piano and voice with an equivalence constraint; the project still checks
    // with exit 0.
    const QString rule = doc.createRuleGroup("Ensemble", {"piano", "voice"}, "");
    ASSERT_FALSE(rule.isEmpty());
    ASSERT_FALSE(doc.createEquivConst(rule).isEmpty());
    const QString withRule = saveProject("rule.qlprj");
    const Outcome ok = quelmtool({"check", withRule});
    EXPECT_EQ(ok.code, 0) << describe(ok);
    EXPECT_TRUE(ok.out.contains("note: ")) << "bass is made to play always: " << describe(ok);
    EXPECT_TRUE(ok.out.contains("bass")) << describe(ok);

    // voice implies piano, and they exclude each other.
    ASSERT_FALSE(doc.createImply("voice", {"piano"}, "").isEmpty());
    const QString unplayable = saveProject("unplayable.qlprj");
    const Outcome never = quelmtool({"check", unplayable});
    EXPECT_EQ(never.code, 1) << describe(never);
    EXPECT_TRUE(never.err.contains("can never play")) << describe(never);
    // The element is named after a colon and ends the sentence, and the all-clear message must not
    // appear beside the failure.
    EXPECT_TRUE(never.err.contains(": voice.")) << describe(never);
    EXPECT_FALSE(never.err.contains("every rule can be honoured")) << describe(never);
    const Outcome refused = quelmtool({"export", unplayable, path("u.quelm")});
    EXPECT_EQ(refused.code, 1) << describe(refused);
    EXPECT_TRUE(refused.err.contains(": voice.")) << describe(refused);

    // A description whose track holds only a number: the XML reads, yet the project is refused.
    // check exits 1 and must give a reason of more than 10 characters after "is refused: ".
    ASSERT_TRUE(TestFiles::writeAll(
        path("refused.qlprj"),
        "<VANTREL_PROJECT><QUELM-2.0><TRCK>1</TRCK></QUELM-2.0></VANTREL_PROJECT>"));
    const Outcome damaged = quelmtool({"check", path("refused.qlprj")});
    EXPECT_EQ(damaged.code, 1) << describe(damaged);
    const QString prefix = QStringLiteral("is refused: ");
    const int at = damaged.err.indexOf(prefix);
    ASSERT_GE(at, 0) << describe(damaged);
    EXPECT_GT(damaged.err.mid(at + prefix.size()).trimmed().size(), 10)
        << "and why: " << describe(damaged);
}

// Exports the project in each format and reads the interactive file back with info --json: the
// same tracks, structure, rules and mixes, with Calme still the default.
TEST_F(QuelmTool, ExportsInEveryFormatAndReadsTheResultBack)
{
    const QString file = project();
    for (const char* format : {"vorbis:3", "wav:16", "aiff:24", "au", "caf:float", "raw:8"}) {
        SCOPED_TRACE(format);
        const QString out =
            path(QStringLiteral("piece-%1.quelm").arg(QString::fromLatin1(format).remove(':')));
        const Outcome run = quelmtool({"export", file, out, "--format", format});
        ASSERT_EQ(run.code, 0) << describe(run);
        const QJsonObject info = jsonInfo(out);
        EXPECT_EQ(info.value("kind").toString(), "interactive");
        const QJsonArray tracks = info.value("tracks").toArray();
        EXPECT_EQ(sorted(namesOf(tracks)), (QStringList{"bass", "drums", "piano", "voice"}));
        EXPECT_EQ(byName(tracks, "drums").value("channels").toInt(), 2);
        QList<int> streams;
        for (const QJsonValue& t : tracks)
            streams << t.toObject().value("stream").toInt();
        std::sort(streams.begin(), streams.end());
        // After sorting, the stream numbers must be exactly 0 to 3: one stream per track, with no
        // gap and no track sharing a stream.
        EXPECT_EQ(streams, (QList<int>{0, 1, 2, 3}));
        EXPECT_EQ(byName(info.value("structure").toArray(), "Rythme").value("minPlay").toInt(), 1);
        const QJsonArray rules = info.value("rules").toArray();
        EXPECT_EQ(byName(rules, imply).value("implying").toString(), "drums");
        EXPECT_EQ(byName(rules, exclu).value("kind").toString(), "exclusion");
        const QJsonArray mixes = info.value("mixes").toArray();
        EXPECT_EQ(namesOf(mixes), (QStringList{"Calme", "Fort"}));
        EXPECT_TRUE(mixes[0].toObject().value("default").toBool());
        EXPECT_EQ(info.value("song").toObject().value("other").toObject().value("QUELM_LAUNCH"),
                  "DEFAULT")
            << "a project with mixes starts with its default mix";
    }

    const QString all = path("all.quelm");
    // --default-mix all makes the file start with every track; --rate 22050 only has to be
    // accepted here.
    const Outcome run = quelmtool({"export", file, all, "--default-mix", "all", "--rate", "22050"});
    ASSERT_EQ(run.code, 0) << describe(run);
    const QJsonObject info = jsonInfo(all);
    EXPECT_EQ(info.value("song").toObject().value("other").toObject().value("QUELM_LAUNCH"), "ALL");
    EXPECT_TRUE(byName(info.value("mixes").toArray(), KObjFile::AllTracksMixName)
                    .value("default")
                    .toBool());
}

// The render of mix Fort from the project must equal the facade's own render sample for sample;
// renders from exported files must match within 1 step for raw:16, and in length and within 10
// percent of peak for Vorbis.
TEST_F(QuelmTool, RendersTheMixAsTheFacadeDoes)
{
    const QString file = project();
    // The facade render is the reference every render of this test is compared with.
    const QString reference = facadeRender("Fort", "reference.wav");
    ASSERT_FALSE(reference.isEmpty());
    const Audio expected = readAudio(reference);
    ASSERT_GT(peakOf(expected), 1000);

    const Outcome run = quelmtool({"render", file, "--mix", "Fort", path("fort.wav")});
    ASSERT_EQ(run.code, 0) << describe(run);
    EXPECT_EQ(largestDifference(readAudio(path("fort.wav")), expected), 0);

    // From the interactive file, its tracks read back from the container:
    // the uncompressed layout gives the same samples, Vorbis comes close.
    ASSERT_EQ(quelmtool({"export", file, path("raw.quelm"), "--format", "raw:16"}).code, 0);
    ASSERT_EQ(quelmtool({"export", file, path("ogg.quelm"), "--format", "vorbis:8"}).code, 0);
    const Outcome fromRaw =
        quelmtool({"render", path("raw.quelm"), "--mix", "Fort", path("raw.wav")});
    ASSERT_EQ(fromRaw.code, 0) << describe(fromRaw);
    EXPECT_LE(largestDifference(readAudio(path("raw.wav")), expected), 1);
    const Outcome fromOgg =
        quelmtool({"render", path("ogg.quelm"), "--mix", "Fort", path("ogg.wav")});
    ASSERT_EQ(fromOgg.code, 0) << describe(fromOgg);
    const Audio decoded = readAudio(path("ogg.wav"));
    ASSERT_EQ(decoded.samples.size(), expected.samples.size()) << "the described length";
    // The tolerance is a tenth of the reference peak: a peak of 10000 allows decoded peaks from
    // 9000 to 11000.
    EXPECT_NEAR(peakOf(decoded), peakOf(expected), 0.1 * peakOf(expected));
}

// An intact interactive file passes check; one cut to three quarters of its bytes still reads its
// description, but check decodes the tracks and fails on them with "damaged".
TEST_F(QuelmTool, CheckDecodesEveryTrackOfAnInteractiveFile)
{
    const QString file = project();
    for (const char* format : {"raw:16", "vorbis:3"}) {
        SCOPED_TRACE(format);
        const QString tag = QString::fromLatin1(format).remove(':');
        const QString whole = path(QStringLiteral("whole-%1.quelm").arg(tag));
        ASSERT_EQ(quelmtool({"export", file, whole, "--format", format}).code, 0);
        const Outcome sound = quelmtool({"check", whole});
        EXPECT_EQ(sound.code, 0) << describe(sound);

        // Cut short: the description still reads, the tracks do not all.
        QFile in(whole);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        const QString cut = path(QStringLiteral("cut-%1.quelm").arg(tag));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // bytes.size() * 3 / 4 keeps the first three quarters: a 40000-byte file is cut to 30000
        // bytes.
        out.write(bytes.left(bytes.size() * 3 / 4));
        out.close();
        const Outcome damaged = quelmtool({"check", cut});
        EXPECT_EQ(damaged.code, 1) << describe(damaged);
        EXPECT_TRUE(damaged.err.contains("damaged")) << describe(damaged);
    }
}

// A track of zero frames in the mix neither fails the render nor shortens it: the render lasts as
// long as bass, and the exported file renders to within 1 step of the project's render.
TEST_F(QuelmTool, TrackWithoutFramesRendersAsSilence)
{
    buildPiece();
    Tone empty;
    empty.channels = 1;
    empty.frames = 0;
    const QString silent = QString::fromStdString(
        writeSndFileTone(folder.path(), "silent.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, empty));
    // buildPiece has already added the four tones, so silent is the fifth track and goes into a
    // group of its own that may play 0 or 1.
    ASSERT_EQ(doc.addTrack(silent, "silent"), "silent");
    ASSERT_TRUE(doc.createGroupWithRemovingElements("Silence", {"silent"}, 0, 1));
    doc.resetEltsStatus();
    doc.setEltStatus("bass", true, false);
    doc.setEltStatus("silent", true, false);
    ASSERT_TRUE(doc.saveCurrentMix("Hush"));
    doc.resetEltsStatus();
    const QString file = saveProject(QStringLiteral("hush.qlprj"));
    ASSERT_FALSE(file.isEmpty());

    const Outcome fromProject = quelmtool({"render", file, "--mix", "Hush", path("hush.wav")});
    ASSERT_EQ(fromProject.code, 0) << describe(fromProject);
    const Audio expected = readAudio(path("hush.wav"));
    // The length in samples is 4410 frames of bass times the render's channel count, 4410 for
    // mono.
    EXPECT_EQ(expected.samples.size(), 4410u * expected.channels) << "the bass's length";
    EXPECT_GT(peakOf(expected), 1000);

    ASSERT_EQ(quelmtool({"export", file, path("hush.quelm"), "--format", "raw:16"}).code, 0);
    const Outcome fromFile =
        quelmtool({"render", path("hush.quelm"), "--mix", "Hush", path("hush-file.wav")});
    ASSERT_EQ(fromFile.code, 0) << describe(fromFile);
    EXPECT_LE(largestDifference(readAudio(path("hush-file.wav")), expected), 1);
}

// Renders six seeds at random; each selection printed on stdout must break no rule of the
// document, and the seeds must not all draw the same one. The same seed must then give the same
// selection and sound from the project and from its raw:16 file.
TEST_F(QuelmTool, RandomRenderHonoursTheRulesAndRepeatsWithItsSeed)
{
    const QString file = project();
    const KSelectionSolver solver(doc);
    // The tool prints "selection (seed N): " followed by the chosen tracks joined with ", ";
    // captured(2) is that list up to the newline.
    const QRegularExpression line(QStringLiteral("selection \\(seed (\\d+)\\): (.*)\n"));
    QSet<QString> seen;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const QString out = path(QStringLiteral("random-%1.wav").arg(seed));
        const Outcome run =
            quelmtool({"render", file, "--random", "--seed", QString::number(seed), out});
        ASSERT_EQ(run.code, 0) << describe(run);
        const QRegularExpressionMatch match = line.match(run.out);
        ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
        const QStringList tracks = match.captured(2).split(QStringLiteral(", "));
        // The document's own solver judges the drawn selection, so the tool and the program apply
        // the same rules.
        EXPECT_TRUE(solver.violatedRules(tracks).isEmpty()) << match.captured(2).toStdString();
        seen.insert(match.captured(2));
        EXPECT_GT(peakOf(readAudio(out)), 1000);
    }
    EXPECT_GT(seen.size(), 1) << "seeds draw different selections";

    // The same seed, from the project and from its interactive file: the
    // same selection and the same sound.
    ASSERT_EQ(quelmtool({"export", file, path("raw.quelm"), "--format", "raw:16"}).code, 0);
    const Outcome again = quelmtool({"render", file, "--random", "--seed", "4", path("again.wav")});
    const Outcome fromFile =
        quelmtool({"render", path("raw.quelm"), "--random", "--seed", "4", path("file.wav")});
    ASSERT_EQ(again.code, 0) << describe(again);
    ASSERT_EQ(fromFile.code, 0) << describe(fromFile);
    EXPECT_EQ(line.match(again.out).captured(2), line.match(fromFile.out).captured(2));
    // A second render of the project with seed 4 must be byte for byte the file written in the
    // loop for seed 4.
    EXPECT_EQ(TestFiles::readAll(path("again.wav")), TestFiles::readAll(path("random-4.wav")));
    EXPECT_LE(largestDifference(readAudio(path("file.wav")), readAudio(path("again.wav"))), 1);
}

// Each table row gives the arguments, the exit code and a fragment of the message on stderr: 2 for
// usage errors, 1 for missing, unreadable or refused files and names. No failing run prints on
// stdout or leaves an output file.
TEST_F(QuelmTool, ErrorsAreNamedWithTheirExitCode)
{
    const QString file = project();
    writeBytes(folder.path(), "noise.quelm", noiseBytes(4096));
    writeBytes(folder.path(), "broken.qlprj", "<VANTREL_PROJECT><QUELM-2.0><TRCK><NAME>x</NAME>");
    writeBytes(folder.path(), "taken.wav", "earlier");
    writeBytes(folder.path(), "plain.txt", "not a folder");
    // dir.wav is a folder, so rendering to it must fail with "is a folder"; plain.txt is a file
    // that a later row uses as a folder.
    ASSERT_TRUE(QDir(path("")).mkdir("dir.wav"));
    // A project with one track and a group but no saved mix, for the row that asks for a default
    // mix in a project without any.
    KCtrlFile empty;
    empty.addTrack(tone("lone", 1, 500.0), "lone");
    empty.createGroupWithRemovingElements("Seul", {"lone"}, 0, 1);
    KXml root(QStringLiteral("VANTREL_PROJECT"), QString());
    ASSERT_TRUE(root.addSubObject(empty.exportToXmlDesc(false)));
    ASSERT_TRUE(QuelmOLib::writeStreamInFile(path("nomix.qlprj"), root.exportToStream()));

    const struct {
        QStringList arguments;
        int code;
        const char* message;
    } cases[] = {
        {{}, 2, "usage: quelmtool COMMAND"},
        {{"play", file}, 2, "unknown command \"play\""},
        {{"info"}, 2, "info takes one file"},
        {{"info", file, "--xml"}, 2, "unknown option \"--xml\""},
        {{"export", file, path("o.quelm"), "--format", "mp3"}, 2, "unknown format \"mp3\""},
        {{"export", file, path("o.quelm"), "--rate", "0"}, 2, "bad sample rate"},
        {{"render", file, path("o.wav")}, 2, "either --mix NAME or --random"},
        {{"render", file, "--mix", "Fort", "--seed", "3", path("o.wav")}, 2, "--seed goes with"},
        {{"render", file, "--mix", "Fort", path("o.txt")}, 2, "cannot tell the audio format"},
        {{"render", file, "--mix", "Fort", "--true-peak", "-1", path("o.wav")},
         2,
         "--true-peak goes with --normalize"},
        {{"render", file, "--mix", "Fort", "--normalize", "loud", path("o.wav")},
         2,
         "bad value \"loud\" for --normalize"},
        {{"info", path("absent.qlprj")}, 1, "does not exist"},
        {{"info", folder.path().c_str()}, 1, "cannot read"},
        {{"info", path("noise.quelm")}, 1, "is not a project, interactive file or mix file"},
        {{"check", path("broken.qlprj")}, 1, "is a damaged project file"},
        {{"render", file, "--mix", "Doux", path("o.wav")}, 1, "no mix named \"Doux\""},
        {{"render", file, "--mix", "Fort", path("taken.wav")}, 1, "exists already"},
        {{"render", file, "--mix", "Fort", path("plain.txt/o.wav")}, 1, "does not exist"},
        {{"render", file, "--mix", "Fort", path("dir.wav")}, 1, "is a folder"},
        {{"export", file, file, "--force"}, 1, "is the input file"},
        {{"export", path("nomix.qlprj"), path("o.quelm"), "--default-mix", "default"},
         1,
         "no named mix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = quelmtool(c.arguments);
        EXPECT_EQ(run.code, c.code) << describe(run);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << describe(run);
        // Error text goes to stderr only; stdout must stay empty for every failing case.
        EXPECT_TRUE(run.out.isEmpty()) << describe(run);
    }
    // The refused render must not touch an existing file, nor create o.wav or o.quelm in any of
    // the runs above.
    EXPECT_EQ(TestFiles::readAll(path("taken.wav")), QByteArray("earlier")) << "left untouched";
    EXPECT_FALSE(QFileInfo::exists(path("o.wav")));
    EXPECT_FALSE(QFileInfo::exists(path("o.quelm")));

    // With --force the same render replaces taken.wav; Fort holds the stereo drums, and the new
    // file reads back with 2 channels.
    const Outcome forced =
        quelmtool({"render", file, "--mix", "Fort", path("taken.wav"), "--force"});
    EXPECT_EQ(forced.code, 0) << describe(forced);
    EXPECT_EQ(readAudio(path("taken.wav")).channels, 2);

    // --help exits 0 for each command and prints its usage on stdout, starting with the command's
    // own name.
    for (const char* command : {"info", "check", "export", "render"}) {
        const Outcome help = quelmtool({command, "--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: quelmtool %1").arg(command)))
            << help.out.toStdString();
    }
}

// Mixes long enough to be measured: "Sinus" a 1 kHz stereo tone, "Silence"
// a silent track.
class QuelmToolLoudness : public QuelmTool
{
protected:
    // 44100 * 4 = 176400 frames of a 1 kHz tone, four seconds at the 44100 Hz rate the info test
    // reads for these files; amplitude 0.0 writes a silent track.
    QString longTone(const QString& name, double amplitude)
    {
        Tone tone;
        tone.frames = 44100 * 4;
        tone.frequency = 1000.0;
        tone.amplitude = amplitude;
        return QString::fromStdString(writeSndFileTone(folder.path(), name.toStdString() + ".wav",
                                                       SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    }

    // Tout may play 0 to 2 members, so either track can be selected alone; Sinus holds only sine
    // and Silence only hush, each saved after a reset.
    QString loudProject()
    {
        doc.addTrack(longTone("sine", 0.4), "sine");
        doc.addTrack(longTone("hush", 0.0), "hush");
        doc.createGroupWithRemovingElements("Tout", {"sine", "hush"}, 0, 2);
        doc.resetEltsStatus();
        doc.setEltStatus("sine", true, false);
        doc.saveCurrentMix("Sinus");
        doc.resetEltsStatus();
        doc.setEltStatus("hush", true, false);
        doc.saveCurrentMix("Silence");
        doc.resetEltsStatus();
        return saveProject(QStringLiteral("loud.qlprj"));
    }

    // Measures a written file; the status check is an EXPECT, so on failure the test continues
    // with the zero-initialised figures, which then fail the comparisons.
    static KLoudnessFigures measured(const QString& file)
    {
        KLoudnessFigures figures{};
        EXPECT_EQ(measureAudioFileLoudness(file.toUtf8().constData(), &figures), QLX_OK)
            << file.toStdString();
        return figures;
    }
};

// info --loudness measures each mix as render would write it: from the project and from its raw:16
// file, the figures must match a measurement of the written render within 0.05. A silent mix keeps
// all three keys, with integrated loudness null.
TEST_F(QuelmToolLoudness, InfoMeasuresEveryMixAsItWouldBeRendered)
{
    const QString file = loudProject();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(quelmtool({"export", file, path("raw.quelm"), "--format", "raw:16"}).code, 0);
    ASSERT_EQ(quelmtool({"render", file, "--mix", "Sinus", path("sinus.wav")}).code, 0);
    const KLoudnessFigures written = measured(path("sinus.wav"));

    // The project and its interactive file read alike, and as the written render.
    for (const QString& source : {file, path("raw.quelm")}) {
        SCOPED_TRACE(source.toStdString());
        const Outcome run = quelmtool({"info", source, "--loudness", "--json"});
        ASSERT_EQ(run.code, 0) << describe(run);
        const QJsonArray mixes =
            QJsonDocument::fromJson(run.out.toUtf8()).object().value("mixes").toArray();
        const QJsonObject sine = byName(mixes, "Sinus");
        EXPECT_NEAR(sine.value("integratedLufs").toDouble(), written.integratedLufs, 0.05);
        EXPECT_NEAR(sine.value("loudnessRangeLu").toDouble(), written.loudnessRangeLu, 0.05);
        EXPECT_NEAR(sine.value("truePeakDbtp").toDouble(), written.truePeakDbtp, 0.05);
        const QJsonObject silence = byName(mixes, "Silence");
        for (const char* key : {"integratedLufs", "loudnessRangeLu", "truePeakDbtp"})
            EXPECT_TRUE(silence.contains(key)) << key;
        EXPECT_TRUE(silence.value("integratedLufs").isNull());
    }
    const Outcome text = quelmtool({"info", file, "--loudness"});
    // The text form prints integrated loudness with one decimal: a measured -12.34 appears as
    // "-12.3 LUFS".
    EXPECT_TRUE(text.out.contains(
        QStringLiteral("loudness: integrated %1 LUFS").arg(written.integratedLufs, 0, 'f', 1)))
        << describe(text);
    EXPECT_TRUE(text.out.contains("loudness: silent")) << describe(text);
    const Outcome plain = quelmtool({"info", file, "--json"});
    // Without --loudness no mix is measured and no figure key appears.
    EXPECT_FALSE(plain.out.contains("integratedLufs")) << "measured on demand only";
}

// A mix that would clip is worth a warning, from a project and from its
// interactive file alike; the piece itself still passes.
TEST_F(QuelmToolLoudness, CheckWarnsOfAMixThatClips)
{
    // loudProject as first saved: no mix clips, so check passes with no warning.
    const Outcome calm = quelmtool({"check", loudProject()});
    EXPECT_EQ(calm.code, 0) << describe(calm);
    EXPECT_FALSE(calm.out.contains("warning:")) << describe(calm);

    ASSERT_TRUE(doc.setMixLevel("Sinus", 60)); // four times the gain: about +4 dBTP
    const QString file = saveProject(QStringLiteral("clipping.qlprj"));
    ASSERT_EQ(quelmtool({"export", file, path("clipping.quelm"), "--format", "raw:16"}).code, 0);
    for (const QString& source : {file, path("clipping.quelm")}) {
        // The clipping warning goes to stdout and the exit code stays 0; the mix that does not
        // clip is not mentioned.
        const Outcome run = quelmtool({"check", source});
        EXPECT_EQ(run.code, 0) << describe(run);
        EXPECT_TRUE(run.out.contains("warning: The Qlmix \"Sinus\" clips: true peak +"))
            << describe(run);
        EXPECT_FALSE(run.out.contains("Silence")) << describe(run);
    }
}

// Normalised renders must never exceed the true-peak ceiling by more than 0.01 dB. When the
// ceiling binds, the tool says so with the loudness reached and the target, and the peak sits
// within 0.1 dB of the ceiling; otherwise the loudness lands within 0.5 LU of the target.
TEST_F(QuelmToolLoudness, NormalisedRenderReachesItsTargetUnderTheCeiling)
{
    const QString file = loudProject();
    const struct {
        const char* target;
        const char* ceiling; // null: the default -1 dBTP
        const char* out;
        bool ceilingBinds;
    } cases[] = {
        {"-23", nullptr, "quiet.wav", false},
        {"-16", "-1", "medium.flac", false},
        {"-3", "-2", "loud.wav", true}, // the ceiling stops the gain short of the target
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        QStringList arguments{"render",    file,          "--mix", "Sinus",
                              path(c.out), "--normalize", c.target};
        // A case without a ceiling passes no --true-peak, so the default ceiling applies.
        if (c.ceiling)
            arguments << "--true-peak" << c.ceiling;
        const Outcome run = quelmtool(arguments);
        ASSERT_EQ(run.code, 0) << describe(run);
        const KLoudnessFigures figures = measured(path(c.out));
        const double target = QString(c.target).toDouble();
        // -1 dBTP is the default the tool must apply when no ceiling is given.
        const double ceiling = c.ceiling ? QString(c.ceiling).toDouble() : -1.0;
        EXPECT_LE(figures.truePeakDbtp, ceiling + 0.01);
        // The ceiling's hold is told, with the loudness reached and the target.
        EXPECT_EQ(run.out.contains("the true-peak ceiling held the gain back: "), c.ceilingBinds)
            << describe(run);
        if (c.ceilingBinds) {
            EXPECT_TRUE(run.out.contains(QStringLiteral("%1 LUFS instead of the %2 LUFS aimed at")
                                             .arg(figures.integratedLufs, 0, 'f', 1)
                                             .arg(target, 0, 'f', 1)))
                << describe(run);
            EXPECT_NEAR(figures.truePeakDbtp, ceiling, 0.1);
            // A held gain must leave the loudness at least 0.5 LU under the target: below -3.5
            // LUFS for the target of -3.
            EXPECT_LT(figures.integratedLufs, target - 0.5);
        } else {
            EXPECT_NEAR(figures.integratedLufs, target, 0.5);
        }
        // The tool prints the figures of the file it wrote.
        EXPECT_TRUE(run.out.contains(
            QStringLiteral("loudness: integrated %1 LUFS").arg(figures.integratedLufs, 0, 'f', 1)))
            << describe(run);
    }
    // A silent mix keeps its level.
    const Outcome silent =
        quelmtool({"render", file, "--mix", "Silence", path("silent.wav"), "--normalize", "-14"});
    // Normalising a silent mix applies no gain, "gain: 0.00 dB", and reports the render as silent.
    ASSERT_EQ(silent.code, 0) << describe(silent);
    EXPECT_TRUE(silent.out.contains("gain: 0.00 dB")) << describe(silent);
    EXPECT_TRUE(silent.out.contains("loudness: silent")) << describe(silent);
}

} // namespace
