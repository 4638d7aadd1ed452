// Audio import through the main window: the formats, refused files, a
// cancelled import, the stereo question and the conversions, drops on the
// track library, and missing audio files when a project is loaded. Also
// the two dialogs of these flows on their own.
#include "DlgProgBar.h"
#include "KCheckAudioDlg.h"
#include "KCheckBoxDlg.h"
#include "KCheckBoxMultiDlg.h"
#include "KDragTrackList.h"
#include "KObjThread.h"
#include "KProgBar.h"
#include "KStereoConvertUI.h"
#include "MessageBoxAnswerer.h"
#include "ProjectWindowFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>

namespace {

using P = VantrelParams;

// Runs the base window setup, then creates a fresh empty project, so every test starts with no
// tracks.
class AudioImport : public ProjectWindow
{
protected:
    void SetUp() override
    {
        ProjectWindow::SetUp();
        newProject();
    }

    // Both helpers read the document at call time, so they show the state after the preceding
    // import returns.
    int channels(const QString& track) { return doc()->getTrackChannels(track); }
    QStringList tracks() { return doc()->getTrackNames(); }
};

TEST_F(AudioImport, EachSupportedFormatBecomesATrackWithoutQuestions)
{
    const QStringList files = {tone("a.wav"), tone("b.aiff"), tone("c.flac"), tone("d.ogg"),
                               tone("e.mp3")};
    MessageBoxAnswerer answerer;
    window->importFiles(files);

    // Each track is named after its file's base name, in the order the files were given.
    EXPECT_EQ(tracks(), QStringList({"a", "b", "c", "d", "e"}));
    for (const QString& track : tracks())
        EXPECT_EQ(channels(track), 1) << qPrintable(track);
    EXPECT_TRUE(answerer.texts().isEmpty());
    EXPECT_EQ(window->trackList()->getEltCount(), 5);
    // The folder of the imported files becomes the remembered import folder.
    EXPECT_EQ(params()->lastImportDir(), QString::fromStdString(folder.path()));
    EXPECT_FALSE(window->isSaved());
}

TEST_F(AudioImport, ARefusedFileStopsTheImportKeepingTheTracksBeforeIt)
{
    // The ".wav" extension passes, but the noise bytes cannot be decoded, so this file fails at
    // reading.
    const QString impostor = QString::fromStdString(writeBytes(folder.path(), "noise.wav",
                                                               noiseBytes(4000)));
    bool failureShown = false;
    onModal<DlgProgBar>([&failureShown](DlgProgBar* dialog) {
        // The dialog stays open on a failure, its Cancel now an Ok.
        QTimer* poll = new QTimer(dialog);
        // The failure shows up while the dialog is already open, so a 10 ms timer polls for the
        // button turning into "Ok". The timer is parented to the dialog and dies with it.
        QObject::connect(poll, &QTimer::timeout, [dialog, &failureShown] {
            if (dialog->cancelButton()->text() != "Ok")
                return;
            failureShown = true;
            dialog->cancelButton()->click();
        });
        poll->start(10);
    });
    // The refused file sits in the middle: the track before it must stay and the one after it must
    // never be imported.
    window->importFiles({tone("first.wav"), impostor, tone("last.wav")});

    EXPECT_TRUE(failureShown);
    EXPECT_EQ(tracks(), QStringList{"first"});
}

// The failure names the file and says why, under the dialog's own text.
TEST_F(AudioImport, ARefusedFileIsNamedWithTheReason)
{
    // Two kinds of refusal: a file that is not recognised as audio, and a ".wav" whose content
    // cannot be decoded.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"notes.txt", "words, not sound", "n'est pas un fichier audio reconnu"},
        {"noise.wav", noiseBytes(4000), "ne peut pas être décodé"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromStdString(writeBytes(folder.path(), c.name, c.bytes));
        QString shown;
        onModal<DlgProgBar>([&shown](DlgProgBar* dialog) {
            QTimer* poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, [dialog, &shown] {
                if (dialog->cancelButton()->text() != "Ok")
                    return;
                shown = dialog->progressBar()->label()->text();
                dialog->cancelButton()->click();
            });
            poll->start(10);
        });
        window->importFiles({file});
        EXPECT_TRUE(shown.startsWith("Échec de l'import des pistes !")) << qPrintable(shown);
        // The path is compared in native separators, as the dialog shows it.
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(file))) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.reason))) << qPrintable(shown);
    }
    // Neither refused file left a track behind across both cases.
    EXPECT_TRUE(tracks().isEmpty());
}

// Files are read by what they hold: Ogg Vorbis as ".oga", AIFF as ".aifc",
// and the file dialog lists both.
TEST_F(AudioImport, OgaAndAifcFilesAreImported)
{
    Tone t;
    t.channels = 1;
    // 4410 frames, i.e. 0.1 s at 44.1 kHz.
    t.frames = 4410;
    const QStringList files = {
        QString::fromStdString(writeVorbisTone(folder.path(), "voice.oga", t)),
        QString::fromStdString(
            writeSndFileTone(folder.path(), "organ.aifc", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, t)),
    };
    MessageBoxAnswerer answerer;
    window->importFiles(files);
    EXPECT_EQ(tracks(), QStringList({"voice", "organ"}));
    EXPECT_TRUE(answerer.texts().isEmpty());
    // The filter string separates entries with ";;". The first entry is the audio one the file
    // dialog offers.
    const QString audio = P::audioFilter().split(";;").first();
    EXPECT_TRUE(audio.contains("*.oga")) << qPrintable(audio);
    EXPECT_TRUE(audio.contains("*.aifc")) << qPrintable(audio);
}

TEST_F(AudioImport, CancellingHalfWayKeepsTheTracksAlreadyImported)
{
    QStringList files;
    for (int k = 0; k < 6; ++k)
        files << tone(QString("f%1.wav").arg(k));
    // The worker holds on after its third track until the cancel reaches it.
    std::atomic<int> made{0};
    QObject::connect(
        doc(), &KCtrlFile::addedTrack, doc(),
        [&made](const QString&) {
            // The cast gives null on any thread that is not a KObjThread, and then the slot never
            // waits.
            auto* worker = qobject_cast<KObjThread*>(QThread::currentThread());
            // At the third track the worker sleeps in 1 ms steps until keepRunning turns false
            // after the cancel. That is why exactly f0, f1 and f2 remain.
            if (++made == 3 && worker)
                while (worker->keepRunning())
                    QThread::msleep(1);
        },
        Qt::DirectConnection);
    // Cancel is clicked as soon as the progress dialog shows. The worker is then already blocked
    // or about to block at the third track.
    onModal<DlgProgBar>([](DlgProgBar* dialog) { dialog->cancelButton()->click(); });
    window->importFiles(files);

    EXPECT_EQ(tracks(), QStringList({"f0", "f1", "f2"}));
    EXPECT_EQ(window->trackList()->getEltCount(), 3);
}

// Answers the stereo question: the button, and the "remember" box.
void answerStereoQuestion(int result, bool remember, QStringList* labels = nullptr)
{
    // The lambda runs later, when the dialog opens, so it copies its arguments. The labels list
    // behind the pointer must outlive the import call.
    onModal<KCheckBoxDlg>([=](KCheckBoxDlg* dialog) {
        if (labels)
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    *labels << label->text();
        // findChild returns the first QCheckBox, which is taken to be the "remember" box.
        dialog->findChild<QCheckBox*>()->setChecked(remember);
        // done() closes the question with the given code, for example QDialog::Accepted or
        // KCheckBoxDlg::IgnoreAll.
        dialog->done(result);
    });
}

TEST_F(AudioImport, AStereoFileAsksThenConvertsBesideItWithTheSuffix)
{
    const QString stereo = tone("song.wav", 2);
    QStringList labels;
    answerStereoQuestion(QDialog::Accepted, false, &labels);
    // After the stereo question is accepted, the conversion question opens. Its defaults are
    // expected to be the suffix choice with "_mono".
    onModal<KCheckBoxMultiDlg>([](KCheckBoxMultiDlg* dialog) {
        EXPECT_EQ(dialog->getChoose(), P::ConvertSuffix);
        EXPECT_EQ(dialog->getLineEditText(), "_mono");
        dialog->acceptButton()->click();
    });
    window->importFiles({stereo});

    ASSERT_EQ(labels.size(), 1);
    // The label starts with the track name, then the stereo file's path in parentheses.
    EXPECT_TRUE(labels[0].startsWith("La piste song est en stéréo.\n(fichier : " + stereo + ")\n"));
    // With the default suffix, song.wav becomes song_mono.wav in the same folder.
    const QString mono = path("song_mono.wav");
    EXPECT_EQ(doc()->getTrackPath("song"), mono);
    EXPECT_EQ(channels("song"), 1);
    EXPECT_TRUE(QFileInfo(stereo).isFile()) << "the stereo file stays";
    // Nothing was to be remembered.
    EXPECT_EQ(params()->importStereo(), P::ImportAsk);
    EXPECT_EQ(params()->importStereoConvert(), P::ConvertAsk);
}

TEST_F(AudioImport, IgnoreAllRememberedStopsTheQuestionsForGood)
{
    QStringList labels;
    // IgnoreAll with "remember" checked: two stereo files raise only one question, and the setting
    // is stored as never converting.
    answerStereoQuestion(KCheckBoxDlg::IgnoreAll, true, &labels);
    window->importFiles({tone("l.wav", 2), tone("r.wav", 2)});
    EXPECT_EQ(labels.size(), 1) << "the loop ended at the first";
    EXPECT_EQ(params()->importStereo(), P::ImportNeverConvert);
    EXPECT_EQ(channels("l"), 2);
    EXPECT_EQ(channels("r"), 2);

    // The next import asks nothing and converts nothing.
    MessageBoxAnswerer answerer;
    // A later import reads the stored setting: no box appears and the file stays stereo.
    window->importFiles({tone("next.wav", 2)});
    EXPECT_EQ(channels("next"), 2);
    EXPECT_TRUE(answerer.texts().isEmpty());
}

// One row of the parameterised test; name also becomes the test's name suffix.
struct Destination {
    const char* name;
    const char* source;   // the stereo file imported, in the test folder
    int setting;          // the stored conversion choice
    const char* suffix;   // the stored suffix
    const char* expected; // the track's file afterwards, in the test folder
};

class Conversions : public AudioImport, public ::testing::WithParamInterface<Destination>
{
};

// Every format imported converts, in place or beside the stereo file.
TEST_P(Conversions, PutTheMonoFileWhereTheSettingSays)
{
    const Destination& d = GetParam();
    // Always converting skips the stereo question, so only the stored conversion choice and suffix
    // decide the destination.
    params()->setImportStereo(P::ImportAlwaysConvert);
    params()->setImportStereoConvert(d.setting);
    params()->setImportStereoSuffix(d.suffix);
    const QString stereo = tone(d.source, 2);
    // completeBaseName drops only the last extension, so take.wav gives the track name "take".
    const QString track = QFileInfo(stereo).completeBaseName();
    if (d.setting == P::ConvertOtherName)
        answerFileDialog(path(d.expected));
    MessageBoxAnswerer answerer;
    window->importFiles({stereo});

    EXPECT_TRUE(answerer.texts().isEmpty()) << answerer.texts().join('\n').toStdString();
    EXPECT_EQ(doc()->getTrackPath(track), path(d.expected));
    EXPECT_EQ(channels(track), 1);
    // The whole sound (4410 frames at 44.1 kHz); a lossy coder may pad it.
    EXPECT_GE(doc()->getTrackLength(track), 0.0999);
}

INSTANTIATE_TEST_SUITE_P(
    Import, Conversions,
    ::testing::Values(
        Destination{"Overwrite", "take.wav", P::ConvertOverwrite, "_mono", "take.wav"},
        Destination{"Suffix", "take.wav", P::ConvertSuffix, "-m", "take-m.wav"},
        Destination{"EmptySuffixStillMakesANewFile", "take.wav", P::ConvertSuffix, "",
                    "take_mono.wav"},
        Destination{"OtherName", "take.wav", P::ConvertOtherName, "_mono", "elsewhere.wav"},
        Destination{"OgaBesideItself", "bell.oga", P::ConvertSuffix, "_mono", "bell_mono.oga"},
        Destination{"OggInPlace", "bell.ogg", P::ConvertOverwrite, "_mono", "bell.ogg"},
        Destination{"Mp3BesideItself", "bell.mp3", P::ConvertSuffix, "_mono", "bell_mono.mp3"},
        Destination{"AiffBesideItself", "bell.aiff", P::ConvertSuffix, "_mono", "bell_mono.aiff"},
        Destination{"FlacInPlace", "bell.flac", P::ConvertOverwrite, "_mono", "bell.flac"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioImport, TheConversionQuestionRemembersItsChoiceAndSuffix)
{
    const QString stereo = tone("v.wav", 2);
    // addTrack returns the stored name, or an empty string on failure.
    ASSERT_FALSE(doc()->addTrack(stereo, "v").isEmpty());
    onModal<KCheckBoxMultiDlg>([](KCheckBoxMultiDlg* dialog) {
        dialog->setLineEditText("_1ch");
        // With the box checked, the choice and suffix are stored in the params, which are read
        // below.
        dialog->checkBox()->setChecked(true);
        dialog->acceptButton()->click();
    });
    window->convertTrackToMono("v");
    // Suffix "_1ch" is inserted before the extension: v.wav becomes v_1ch.wav.
    EXPECT_EQ(doc()->getTrackPath("v"), path("v_1ch.wav"));
    EXPECT_EQ(params()->importStereoConvert(), P::ConvertSuffix);
    EXPECT_EQ(params()->importStereoSuffix(), "_1ch");
}

TEST_F(AudioImport, AFailedConversionSaysSoAndKeepsTheStereoFile)
{
    const QString stereo = tone("s.wav", 2);
    ASSERT_FALSE(doc()->addTrack(stereo, "s").isEmpty());
    params()->setImportStereoConvert(P::ConvertOtherName);
    // The stereo file is gone by the time it is converted.
    answerFileDialog(path("s.wav"));
    QFile::remove(stereo);
    MessageBoxAnswerer answerer;
    window->convertTrackToMono("s");
    EXPECT_EQ(answerer.texts(), QStringList{"La conversion en mono a échoué : Le fichier " +
                                            stereo + " est introuvable."});
    // After the failure the track still points at the stereo path.
    EXPECT_EQ(doc()->getTrackPath("s"), stereo);
}

TEST_F(AudioImport, FilesDroppedOnTheLibraryAreImported)
{
    // The events do not take the mime data, so the test deletes it after both events.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(tone("x.wav")), QUrl::fromLocalFile(tone("y.ogg"))});
    QWidget* target = window->trackList()->viewport();
    // The enter event must be accepted before the drop is sent, as in a real drag.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(tracks(), QStringList({"x", "y"}));
    delete data;
}

// --- Missing audio files ----------------------------------------------------

TEST_F(AudioImport, MovedAudioFilesAreRelocatedKeptOrGivenUpWhenTheProjectOpens)
{
    ASSERT_FALSE(doc()->addTrack(tone("keep.wav"), "Keep").isEmpty());
    ASSERT_FALSE(doc()->addTrack(tone("lost.wav"), "Lost").isEmpty());
    ASSERT_FALSE(doc()->addTrack(tone("here.wav"), "Here").isEmpty());
    ASSERT_FALSE(doc()->addTrack(tone("quiet.wav"), "Quiet").isEmpty());
    // Here and Quiet go into the group Band, so the test can later check that Quiet kept its place
    // after loading.
    ASSERT_TRUE(doc()->createGroupWithRemovingElements("Band", {"Here", "Quiet"}, 0, 2));
    const QString project = path("moved.qlprj");
    ASSERT_TRUE(window->writeProject(project));
    window->closeProject(false);
    const QString moved = path("moved");
    ASSERT_TRUE(QDir().mkdir(moved));
    // Keep is moved to a subfolder, while Lost and Quiet are deleted. Here stays, so it raises no
    // question.
    ASSERT_TRUE(QFile::rename(path("keep.wav"), moved + "/keep.wav"));
    ASSERT_TRUE(QFile::remove(path("lost.wav")));
    ASSERT_TRUE(QFile::remove(path("quiet.wav")));

    // One question per missing file, naming its track: the first is found
    // again, the second given up, the third closed without an answer.
    QStringList asked;
    QTimer answer;
    // One timer answers every modal that opens during loading: the file dialog opened by a
    // relocation, and each missing-file question.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // While relocating, the file dialog sits on top of the question, so it is handled first.
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            chooseFile(files, moved + "/keep.wav");
            return;
        }
        auto* check = qobject_cast<KCheckAudioDlg*>(modal);
        if (!check)
            return;
        const QString track = check->findChild<QLabel*>("labelIn2")->text();
        const QString missing = check->findChild<QLabel*>("labelIn1")->text();
        // An open question is seen on several ticks. Only a new track and path pair counts as a
        // new question.
        if (!asked.isEmpty() && asked.last() == track + " " + missing)
            return;
        asked << track + " " + missing;
        if (track == "Keep")
            QMetaObject::invokeMethod(check->relocateButton(), "released", Qt::QueuedConnection);
        else if (track == "Lost")
            check->deleteButton()->click();
        else
            QTest::keyClick(check, Qt::Key_Escape);
    });
    answer.start(10);
    ASSERT_TRUE(window->loadProject(project)) << qPrintable(window->lastLoadError());

    // Sorted because the order in which questions come is not asserted.
    EXPECT_EQ(sorted(asked), QStringList({"Keep " + path("keep.wav"), "Lost " + path("lost.wav"),
                                          "Quiet " + path("quiet.wav")}));
    EXPECT_EQ(sorted(tracks()), QStringList({"Here", "Keep", "Quiet"}));
    EXPECT_EQ(doc()->getTrackPath("Keep"), moved + "/keep.wav");
    EXPECT_EQ(doc()->getTrackPath("Quiet"), path("quiet.wav"))
        << "a closed question keeps the link";
    EXPECT_TRUE(doc()->isParent("Band", "Quiet")) << "the track kept its place";
    // Relocating a file makes its folder the remembered import folder.
    EXPECT_EQ(params()->lastImportDir(), moved);
    EXPECT_FALSE(window->isSaved()) << "the new locations are not in the file yet";

    // Saved and opened again, the track still asks for its file.
    ASSERT_TRUE(window->saveProject(true));
    window->closeProject(false);
    asked.clear();
    ASSERT_TRUE(window->loadProject(project)) << qPrintable(window->lastLoadError());
    answer.stop();
    EXPECT_EQ(asked, QStringList({"Quiet " + path("quiet.wav")}));
    EXPECT_EQ(doc()->getTrackPath("Quiet"), path("quiet.wav"));
    // A kept missing link asked about on load does not mark the project as changed.
    EXPECT_TRUE(window->isSaved()) << "nothing changed in the file";
}

// --- The dialogs on their own -----------------------------------------------

TEST(AudioCheckDialog, AcceptsAReadableFileAndRefusesOthersUntilCancelled)
{
    TempFolder folder;
    Tone t;
    t.channels = 1;
    const QString good = QString::fromStdString(
        writeSndFileTone(folder.path(), "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, t));
    const QString bad =
        QString::fromStdString(writeBytes(folder.path(), "bad.wav", noiseBytes(2000)));

    KCheckAudioDlg dialog;
    dialog.setFilter(VantrelParams::audioFilter(), nullptr);
    dialog.setTrack("Piano", "/old/piano.wav");
    EXPECT_EQ(dialog.findChild<QLabel*>("labelIn1")->text(), "/old/piano.wav");
    EXPECT_EQ(dialog.findChild<QLabel*>("labelIn2")->text(), "Piano");

    // The refused file brings a box and the file dialog back; cancelling it
    // comes back to the question, which a close answers "keep".
    QStringList answers = {bad, QString()};
    QTimer files;
    QObject::connect(&files, &QTimer::timeout, [&] {
        auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!fileDialog || answers.isEmpty())
            return;
        const QString next = answers.takeFirst();
        if (next.isEmpty()) {
            fileDialog->reject();
        } else {
            chooseFile(fileDialog, next);
        }
    });
    files.start(10);
    {
        MessageBoxAnswerer answerer;
        QMetaObject::invokeMethod(dialog.relocateButton(), "released", Qt::QueuedConnection);
        // Still asking once the search was given up: then closed.
        bool stillAsking = false;
        QTimer close;
        QObject::connect(&close, &QTimer::timeout, [&] {
            // Acts only once both answers are used up and the question itself is the active modal
            // again.
            if (!answers.isEmpty() || QApplication::activeModalWidget() != &dialog)
                return;
            close.stop();
            // The dialog must still be visible after the cancelled search, which shows it went
            // back to the question.
            stillAsking = dialog.isVisible();
            dialog.close();
        });
        close.start(10);
        // exec runs the event loop in which the queued released call and both timers fire.
        dialog.exec();
        EXPECT_TRUE(stillAsking);
        EXPECT_EQ(answerer.texts(), QStringList{"Fichier audio non supporté !"});
    }
    // Closing without a choice gives CheckKeep with no file.
    EXPECT_EQ(dialog.getClick(), KCheckAudioDlg::CheckKeep);
    EXPECT_TRUE(dialog.getAudioFile().isEmpty());

    answers = {good};
    QMetaObject::invokeMethod(dialog.relocateButton(), "released", Qt::QueuedConnection);
    dialog.exec();
    EXPECT_EQ(dialog.getClick(), KCheckAudioDlg::CheckRelocate);
    EXPECT_EQ(dialog.getAudioFile(), good);

    QMetaObject::invokeMethod(dialog.deleteButton(), "released", Qt::QueuedConnection);
    dialog.exec();
    EXPECT_EQ(dialog.getClick(), KCheckAudioDlg::CheckDelete);
    EXPECT_TRUE(dialog.getAudioFile().isEmpty());

    dialog.setTrack("Piano", "/old/piano.wav");
    QMetaObject::invokeMethod(dialog.keepButton(), "released", Qt::QueuedConnection);
    dialog.exec();
    EXPECT_EQ(dialog.getClick(), KCheckAudioDlg::CheckKeep);
}

TEST(StereoQuestionDialog, NamesTheFileToMakeAndMapsItsChoices)
{
    KCheckBoxMultiDlg dialog("/music/song.wav");
    KStereoConvertUI* choices = dialog.choices();
    EXPECT_EQ(choices->findChild<QLabel*>("label1")->text(),
              "Pour convertir le fichier stéréo \"/music/song.wav\"\nen mono, vous souhaitez :");
    // The file to be made is shown as stem and extension, with the suffix field between them.
    EXPECT_EQ(choices->findChild<QLabel*>("label2")->text(), "/music/song");
    EXPECT_EQ(choices->findChild<QLabel*>("label3")->text(), ".wav");
    EXPECT_EQ(dialog.getLineEditText(), "_mono");
    EXPECT_TRUE(choices->lineEdit()->isEnabled());
    EXPECT_TRUE(choices->choiceButton(4)->isHidden());
    EXPECT_FALSE(dialog.isChecked());

    // Each pair is the value set and the value read back. Ask reads back as the suffix choice, and
    // the others are unchanged.
    const std::pair<int, int> cases[] = {{P::ConvertOverwrite, P::ConvertOverwrite},
                                         {P::ConvertAsk, P::ConvertSuffix},
                                         {P::ConvertOtherName, P::ConvertOtherName},
                                         {P::ConvertSuffix, P::ConvertSuffix}};
    for (auto [set, got] : cases) {
        dialog.setChoose(static_cast<P::EImportStereo>(set));
        EXPECT_EQ(dialog.getChoose(), got) << set;
        // The suffix field is enabled only while the suffix choice is selected.
        EXPECT_EQ(choices->lineEdit()->isEnabled(), got == P::ConvertSuffix) << set;
    }
}

} // namespace
