// Faults an author meets: a full disk or a folder that refuses writes while
// saving and exporting, audio files gone while the project is open, a
// damaged project named at start-up and an export killed half-way. Each
// ends with a message that says what went wrong, the earlier files intact
// and no file claiming a success that did not happen.
#include "ExportPageDriver.h"
#include "FileSizeLimit.h"
#include "KFile.h"
#include "KilledChild.h"
#include "KQuelmFile.h"
#include "ProjectPropUI.h"
#include "ProjectWindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

const QString exportFailed = QStringLiteral("L'export en Quelm a échoué !");
const QString renderFailed = QStringLiteral("L'export de l'Qlmix \"Mix\" a échoué !");
const QString saveFailed = QStringLiteral("Erreur : impossible de sauvegarder le projet !");

class Faults : public ProjectWindow
{
protected:
    // A tone of some seconds, so that writing it takes more than a few blocks;
    // soft enough that the mix of six does not clip (an export would ask).
    QString longTone(const QString& name, double seconds, const std::string& dir = {})
    {
        Tone t;
        t.channels = 1;
        t.amplitude = 0.1;
        t.frames = static_cast<long>(44100 * seconds);
        return QString::fromStdString(writeSndFileTone(dir.empty() ? folder.path() : dir,
                                                       name.toStdString(),
                                                       SF_FORMAT_WAV | SF_FORMAT_PCM_16, t));
    }

    // A project of `count` tracks in one group, all of them in the mix "Mix".
    QStringList buildProject(int count, double seconds, const std::string& dir = {})
    {
        newProject();
        QStringList tracks;
        for (int k = 0; k < count; ++k)
            tracks << doc()->addTrack(longTone(QString("t%1.wav").arg(k), seconds, dir));
        EXPECT_TRUE(doc()->createGroupWithRemovingElements("G", tracks, 1, count));
        for (const QString& track : tracks)
            doc()->setEltStatus(track, true, false);
        EXPECT_TRUE(doc()->saveCurrentMix("Mix"));
        return tracks;
    }

    QStringList listing(const QString& dir) const
    {
        return QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// --- Full disk and refused writes --------------------------------------------------

enum class Fault { FullDisk, ReadOnlyFolder };
enum class Job { Save, Interactive, Mix };

struct FaultCase {
    const char* name;
    Fault fault;
    Job job;
};

class WriteFaults : public Faults, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(WriteFaults, TheAuthorIsToldAndTheEarlierFileStays)
{
    const FaultCase& c = GetParam();
    buildProject(3, 2.0);
    const QString out = QDir(QString::fromStdString(folder.path())).filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString target = out + (c.job == Job::Save  ? "/piece.qlprj"
                                  : c.job == Job::Mix ? "/mix.wav"
                                                      : "/piece.quelm");
    // An earlier file of the same name, as the author's last good one.
    QByteArray earlier = "an earlier file";
    if (c.job == Job::Save) {
        ASSERT_TRUE(window->writeProject(target));
        window->setProjectPath(target);
        earlier = TestFiles::readAll(target);
        // Something to save, and more than the full disk leaves room for.
        window->projectProp()->setUserValue("NOTES", QString(64 * 1024, QChar('n')));
    } else {
        ASSERT_TRUE(TestFiles::writeAll(target, earlier));
    }
    const QStringList before = listing(out);

    QString told;
    {
        std::unique_ptr<FileSizeLimit> full;
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (c.fault == Fault::FullDisk) {
            full = std::make_unique<FileSizeLimit>(4096);
            ASSERT_TRUE(full->active());
        } else {
            readOnly = std::make_unique<ReadOnlyFolder>(out.toStdString());
            if (!readOnly->active())
                GTEST_SKIP() << "this file system cannot refuse writes to a folder";
        }
        if (c.job == Job::Save) {
            MessageBoxAnswerer answerer;
            EXPECT_FALSE(window->saveProject(true));
            told = answerer.texts().join('\n');
        } else {
            told = exportThroughPage(window, c.job == Job::Mix ? 1 : 0,
                                     c.job == Job::Mix ? 2 : 0, target, "Mix");
        }
    }

    const QString failed = c.job == Job::Save       ? saveFailed
                           : c.job == Job::Interactive ? exportFailed
                                                       : renderFailed;
    EXPECT_TRUE(told.startsWith(failed)) << told.toStdString();
    // Then why, in words: the system's reason, or the file and what to check.
    EXPECT_GT(told.size(), failed.size() + 10) << told.toStdString();
    if (c.job != Job::Save)
        EXPECT_TRUE(told.contains(target)) << told.toStdString();
    EXPECT_EQ(TestFiles::readAll(target), earlier);
    EXPECT_EQ(listing(out), before) << "nothing left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaults,
    ::testing::Values(FaultCase{"FullDiskSave", Fault::FullDisk, Job::Save},
                      FaultCase{"FullDiskInteractive", Fault::FullDisk, Job::Interactive},
                      FaultCase{"FullDiskMix", Fault::FullDisk, Job::Mix},
                      FaultCase{"ReadOnlySave", Fault::ReadOnlyFolder, Job::Save},
                      FaultCase{"ReadOnlyInteractive", Fault::ReadOnlyFolder, Job::Interactive},
                      FaultCase{"ReadOnlyMix", Fault::ReadOnlyFolder, Job::Mix}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Audio gone -----------------------------------------------------------------------

TEST_F(Faults, AudioDeletedWhileTheProjectIsOpenIsNamedByBothExports)
{
    const QStringList tracks = buildProject(2, 0.5);
    const QString gone = doc()->getTrackPath(tracks[1]);
    ASSERT_TRUE(QFile::remove(gone));

    const QString interactive = path("piece.quelm");
    const QString mix = path("mix.wav");
    const QString told = exportThroughPage(window, 0, 0, interactive);
    EXPECT_TRUE(told.startsWith(exportFailed)) << told.toStdString();
    EXPECT_TRUE(told.contains("Fichier audio illisible : " + gone)) << told.toStdString();
    const QString toldMix = exportThroughPage(window, 1, 2, mix, "Mix");
    EXPECT_TRUE(toldMix.startsWith(renderFailed)) << toldMix.toStdString();
    EXPECT_TRUE(toldMix.contains("Fichier audio illisible : " + gone)) << toldMix.toStdString();
    EXPECT_FALSE(QFileInfo::exists(interactive));
    EXPECT_FALSE(QFileInfo::exists(mix));

    // The project itself does not hold audio: it still saves.
    EXPECT_TRUE(window->writeProject(path("piece.qlprj")));
}

TEST_F(Faults, AudioDeletedDuringAnInteractiveExport)
{
    const QStringList tracks = buildProject(4, 6.0);
    const QString target = path("piece.quelm");
    const QString gone = doc()->getTrackPath(tracks.last());
    // The last track goes as soon as the export has started on the others
    // (the mixes are measured before, under a dialog of their own).
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, gone] {
        auto* dialog = qobject_cast<DlgProgBar*>(QApplication::activeModalWidget());
        if (!dialog || dialog->windowTitle() != QStringLiteral("Export en Quelm"))
            return;
        timer->stop();
        timer->deleteLater();
        QFile::remove(gone);
    });
    timer->start(1);
    const QString told = exportThroughPage(window, 0, 0, target);

    // A track opened before it went is still read whole (the system keeps
    // its content); one opened after fails, and says which.
    if (told.startsWith(exportFailed)) {
        EXPECT_TRUE(told.contains("Fichier audio illisible : " + gone)) << told.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    } else {
        KFile* read = readDescFromQuelmFile(target.toUtf8().constData());
        ASSERT_NE(read, nullptr) << "a success is a whole file";
        EXPECT_EQ(countTracks(read), 4);
        freeKFile(read);
    }
    EXPECT_EQ(listing(QString::fromStdString(folder.path())).filter(".quelm"),
              QFileInfo::exists(target) ? QStringList{"piece.quelm"} : QStringList{});
}

// --- A damaged project at start-up ---------------------------------------------------

TEST_F(Faults, AProjectCutShortAtStartUpSaysWhyAndIsLeftAsItIs)
{
    buildProject(2, 0.2);
    const QString file = path("piece.qlprj");
    ASSERT_TRUE(window->writeProject(file));
    window->closeProject(false);
    QByteArray bytes = TestFiles::readAll(file);
    bytes.truncate(bytes.size() / 2);
    ASSERT_TRUE(TestFiles::writeAll(file, bytes));

    window->openProjectAtStartup(file);

    QMessageBox* shown = nullptr;
    for (QMessageBox* box : window->findChildren<QMessageBox*>())
        if (box->isVisible())
            shown = box;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().startsWith("Erreur : impossible d'ouvrir le projet !"));
    EXPECT_TRUE(shown->text().contains(file));
    // Said damaged, as quelmtool says it: not some other kind of file.
    EXPECT_TRUE(shown->text().split('\n').last().startsWith("Ce projet est endommagé"))
        << shown->text().toStdString();
    shown->close();
    EXPECT_EQ(doc(), nullptr);
    EXPECT_EQ(TestFiles::readAll(file), bytes);
}

// --- An export killed half-way ---------------------------------------------------------

// The child: exports the same project again and again to one file until it
// is killed.
TEST_F(Faults, ExportKilledChild)
{
    const QString target = qEnvironmentVariable("QUELM_EXPORT_CHILD_FILE");
    if (target.isEmpty())
        GTEST_SKIP() << "run by AKilledExportLeavesTheLastWholeFile";
    // Killed, it never gets to remove its own folder.
    QDir(QString::fromStdString(folder.path())).removeRecursively();
    const std::string dir = QFileInfo(target).absolutePath().toStdString();
    buildProject(6, 8.0, dir);
    for (int round = 0;; ++round) {
        const QString told = exportThroughPage(window, 0, round % 2, target);
        if (!told.contains("succès"))
            return;
        if (round == 0)
            tellParentReady();
    }
}

TEST_F(Faults, AKilledExportLeavesTheLastWholeFile)
{
    const QString target = path("piece.quelm");
    for (int attempt = 0; attempt < 4; ++attempt) {
        QProcess child;
        ASSERT_TRUE(startChildUntilReady(child, "Faults.ExportKilledChild",
                                         "QUELM_EXPORT_CHILD_FILE", target))
            << "the child never exported";
        // Somewhere in a later export, a different moment each time.
        killChildAfter(child, 40 + 230 * attempt);

        KFile* read = readDescFromQuelmFile(target.toUtf8().constData());
        ASSERT_NE(read, nullptr) << "attempt " << attempt;
        EXPECT_EQ(countTracks(read), 6) << "attempt " << attempt;
        freeKFile(read);
        // Only a file of its own name can claim to be the export.
        EXPECT_EQ(listing(QString::fromStdString(folder.path())).filter(QRegularExpression("\\.quelm$")),
                  QStringList{"piece.quelm"});
    }
}

} // namespace
