// The demo project that a first run opens: written by quelm-demo at build
// time, copied to a writable place, and opened by the main window with its
// structure, rules, mixes and audio.
#include "KDocumentCheck.h"
#include "KObjFile.h"
#include "KXml.h"
#include "MessageBoxAnswerer.h"
#include "ProjectWindowFixture.h"
#include "QuelmOLib.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cmath>
#include <vector>

namespace {

// Runs quelm-demo; its exit code (-1 when it did not run to its end).
int runDemo(const QStringList& arguments)
{
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedChannels);
    demo.start(QStringLiteral(QUELM_DEMO_PROGRAM), arguments);
    if (!demo.waitForFinished(-1) || demo.exitStatus() != QProcess::NormalExit)
        return -1;
    return demo.exitCode();
}

// The audio paths a project file names.
QStringList audioPaths(const QString& project)
{
    KXml xml(QuelmOLib::readStreamFromFile(project));
    QStringList paths;
    for (const QStringList& entry : xml.getAllHeadersAndValues("FILE", nullptr, {}))
        paths << entry.last();
    return paths;
}

double peakOf(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    if (!file)
        return 0.0;
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(static_cast<double>(s)));
    return peak;
}

// The rules of a kind, each as its members (an implication: the implying
// element first).
QList<QStringList> rulesOf(KCtrlFile* doc, KObjFile::EConst kind)
{
    QList<QStringList> rules;
    for (const QString& name : doc->getConstNames()) {
        if (doc->getConstraintType(name) != kind)
            continue;
        QStringList members = doc->getSubElt(name);
        if (kind == KObjFile::ConstImply)
            members.prepend(doc->getImplying(name));
        rules << members;
    }
    return rules;
}

class DemoProject : public ProjectWindow
{
protected:
    const QString built = QStringLiteral(QUELM_DEMO_DIR);
    QString copyDir() const { return QString::fromStdString(folder.file("copy")); }
    QString copiedProject() const { return copyDir() + "/Demo.qlprj"; }
};

TEST_F(DemoProject, TheCopyOpensWithItsStructureRulesMixesAndAudio)
{
    ASSERT_EQ(runDemo({"--copy", built, copyDir()}), 0);
    // Every audio file the copy names is its own (a missing one would ask
    // for it in a dialog).
    const QStringList paths = audioPaths(copiedProject());
    ASSERT_EQ(paths.size(), 6);
    for (const QString& path : paths) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(copyDir()).absolutePath()) << path.toStdString();
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }

    MessageBoxAnswerer unexpected;
    window->openProjectAtStartup(copiedProject());
    EXPECT_TRUE(unexpected.texts().isEmpty()) << unexpected.texts().join("; ").toStdString();
    ASSERT_NE(doc(), nullptr);
    EXPECT_TRUE(window->isSaved());
    EXPECT_EQ(window->projectPath(), copiedProject());
    EXPECT_EQ(doc()->getTitle(), "Demo");

    EXPECT_EQ(sorted(doc()->getGroupNames()), (QStringList{"Harmony", "Rhythm"}));
    EXPECT_EQ(doc()->getSubElt("Rhythm"), (QStringList{"Drums", "Shaker", "Bass"}));
    EXPECT_EQ(doc()->getSubElt("Harmony"), (QStringList{"Pad", "Lead A", "Lead B"}));
    EXPECT_EQ(doc()->getGroupMinPlay("Rhythm"), 1);
    EXPECT_EQ(doc()->getGroupMaxPlay("Rhythm"), 3);
    EXPECT_EQ(doc()->getGroupMinPlay("Harmony"), 1);
    EXPECT_EQ(doc()->getGroupMaxPlay("Harmony"), 2);
    EXPECT_EQ(rulesOf(doc(), KObjFile::ConstImply), (QList<QStringList>{{"Lead A", "Bass"}}));
    EXPECT_EQ(rulesOf(doc(), KObjFile::ConstExclu), (QList<QStringList>{{"Lead A", "Lead B"}}));

    EXPECT_EQ(doc()->getMixNames(), (QStringList{"Full", "Bright"}));
    EXPECT_EQ(doc()->getDefaultMix(), "Full");
    EXPECT_TRUE(doc()->getMixMastering("Full").isEmpty());
    const QMap<int, double> eq = doc()->getMixMastering("Bright");
    ASSERT_EQ(eq.keys(), (QList<int>{100, 800, 2000, 12000}));
    EXPECT_NEAR(eq.value(12000), 5.0, 0.01);
    ASSERT_TRUE(doc()->setCurrentMix("Bright"));
    EXPECT_EQ(sorted(doc()->getPlayedTracks()), (QStringList{"Drums", "Lead B", "Pad"}));
    ASSERT_TRUE(doc()->setCurrentMix("Full"));
    EXPECT_EQ(sorted(doc()->getPlayedTracks()),
              (QStringList{"Bass", "Drums", "Lead A", "Pad", "Shaker"}));
    // The levels the demo was made with, back from the file through the mix.
    EXPECT_EQ(doc()->getElementLevel("Pad"), -15);
    EXPECT_EQ(doc()->getElementLevel("Shaker"), -30);

    const QStringList stereo = {"Pad", "Drums"};
    for (const QString& track : doc()->getTrackNames()) {
        SCOPED_TRACE(track.toStdString());
        EXPECT_EQ(doc()->getTrackChannels(track), stereo.contains(track) ? 2 : 1);
        EXPECT_NEAR(doc()->getTrackLength(track), 12.0, 0.01);
        EXPECT_GT(peakOf(doc()->getTrackPath(track)), 0.3);
    }
}

// The first thing a new user hears: every mix at about -16 LUFS, none
// clipping, measured as an export measures it.
TEST_F(DemoProject, EveryMixIsMasteredBelowClipping)
{
    ASSERT_EQ(runDemo({"--copy", built, copyDir()}), 0);
    window->openProjectAtStartup(copiedProject());
    ASSERT_NE(doc(), nullptr);
    for (const QString& mix : doc()->getMixNames()) {
        SCOPED_TRACE(mix.toStdString());
        KMixLoudness figures;
        ASSERT_TRUE(doc()->measureQlmixLoudness(mix, 44100.0, 2, &figures, nullptr));
        EXPECT_NEAR(figures.integratedLufs, -16.0, 1.0);
        EXPECT_LT(figures.truePeakDbtp, -1.0);
    }
    EXPECT_TRUE(KDocumentCheck::clippingMixes(*doc()).isEmpty());
}

TEST_F(DemoProject, ACopyIsMadeOnlyWhereNoneIsAndNeverTouchesTheOriginal)
{
    const QByteArray original = TestFiles::readAll(built + "/Demo.qlprj");
    ASSERT_FALSE(original.isEmpty());
    ASSERT_EQ(runDemo({"--copy", built, copyDir()}), 0);

    // The author's saved work stays as it is when the copy is asked again.
    window->openProjectAtStartup(copiedProject());
    ASSERT_NE(doc(), nullptr);
    ASSERT_TRUE(doc()->renameElt("Lead A", "Tune"));
    ASSERT_TRUE(window->saveProject(true));
    const QByteArray edited = TestFiles::readAll(copiedProject());
    EXPECT_EQ(runDemo({"--copy", built, copyDir()}), 0);
    EXPECT_EQ(TestFiles::readAll(copiedProject()), edited);
    EXPECT_TRUE(edited.contains("Tune"));
    EXPECT_EQ(TestFiles::readAll(built + "/Demo.qlprj"), original);

    // A copy broken off before its project was written is made again.
    ASSERT_TRUE(QFile::remove(copiedProject()));
    EXPECT_EQ(runDemo({"--copy", built, copyDir()}), 0);
    EXPECT_EQ(audioPaths(copiedProject()).size(), 6);
}

TEST_F(DemoProject, RefusesWhatItCannotDo)
{
    const QString empty = QString::fromStdString(folder.file("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString target = QString::fromStdString(folder.file("target"));
    EXPECT_EQ(runDemo({}), 2);
    EXPECT_EQ(runDemo({"--copy", built}), 2);
    // No demo project at the source: nothing is made.
    EXPECT_EQ(runDemo({"--copy", empty, target}), 1);
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
