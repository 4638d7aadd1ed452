// The Export page: its format widgets, modes, rates and file field, the
// checks before an export, and the stop request of the export threads.
#include "DlgProgBar.h"
#include "ExportUI.h"
#include "KCancelRelay.h"
#include "KObjProgress.h"
#include "MessageBoxAnswerer.h"
#include "ExportPageDriver.h"
#include "ProjectWindowFixture.h"
#include "WdgFmtVorbis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace
{

// --- The Ogg Vorbis widget ---------------------------------------------------------

struct QualityCase {
    // Value set on the slider and expected in the spin box.
    int quality;
    // Option value getOptionValue must return for that quality.
    int code;
};

class VorbisQuality : public ::testing::TestWithParam<QualityCase>
{
};

TEST_P(VorbisQuality, SliderAndSpinBoxGiveTheQualityCode)
{
    // true builds the widget for the mix format list, which names it OGG VORBIS; false gives the
    // interactive list's entry.
    WdgFmtVorbis widget(true, nullptr);
    widget.slider()->setValue(GetParam().quality);
    EXPECT_EQ(widget.spinBox()->value(), GetParam().quality);
    EXPECT_EQ(widget.getOptionValue(), GetParam().code);
}

// Covers both ends of the quality range, -1 and 10, and the starting quality 4.
INSTANTIATE_TEST_SUITE_P(Ends, VorbisQuality,
                         ::testing::Values(QualityCase{-1, 0x5100FF}, QualityCase{4, 0x510104},
                                           QualityCase{10, 0x51010A}));

TEST(VorbisWidget, NameFollowsTheList)
{
    WdgFmtVorbis mix(true, nullptr);
    WdgFmtVorbis interactive(false, nullptr);
    EXPECT_EQ(mix.getFormatName(), QStringLiteral("OGG VORBIS"));
    EXPECT_EQ(interactive.getFormatName(), QStringLiteral("Compressé"));
    EXPECT_EQ(mix.getExtensions(), QStringList{QStringLiteral("ogg")});
    EXPECT_EQ(interactive.getOptionValue(), 0x510104) << "quality 4 at first";
}

// --- The panel on its own ------------------------------------------------------------

struct Panel {
    // A bare export panel with no window or document; child finds a descendant by object name and
    // returns null when none has that name.
    ExportUI ui;
    template <typename T> T* child(const char* name)
    {
        return ui.findChild<T*>(QLatin1String(name));
    }
    QStringList formatNames()
    {
        QStringList names;
        auto* combo = child<QComboBox>("comboBox2_2");
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
    QLineEdit* field() { return child<QLineEdit>("lineEdit_2"); }
};

TEST(ExportPanel, RatesJoinTheDocumentsToTheStandardOnes)
{
    Panel p;
    auto* rates = p.child<QComboBox>("comboBox1_2");
    // Six standard rates before any document rate, with 44100 chosen when there are no tracks.
    EXPECT_EQ(rates->count(), 6);
    EXPECT_EQ(rates->currentText(), QStringLiteral("44100.0 Hz")) << "without tracks";

    // A document rate missing from the standard ones is inserted in ascending order, making seven
    // entries, and becomes the selection.
    p.ui.setRates({32000.0});
    QStringList texts;
    for (int i = 0; i < rates->count(); ++i)
        texts << rates->itemText(i);
    EXPECT_EQ(texts, (QStringList{"11025.0 Hz", "16000.0 Hz", "22050.0 Hz", "32000.0 Hz",
                                  "44100.0 Hz", "48000.0 Hz", "96000.0 Hz"}));
    EXPECT_EQ(rates->currentText(), QStringLiteral("32000.0 Hz"));
    EXPECT_EQ(p.ui.selectedRate(), 32000.0);

    // Each setRates call replaces the earlier document rates: 32000 disappears, 22050 and 48000
    // are already standard, so six entries remain and the highest document rate is selected.
    p.ui.setRates({22050.0, 48000.0});
    EXPECT_EQ(rates->count(), 6) << "no duplicates";
    EXPECT_EQ(p.ui.selectedRate(), 48000.0) << "the highest document rate";
}

TEST(ExportPanel, WithoutMixesOnlyTheInteractiveFileIsOffered)
{
    Panel p;
    // Shown so that isVisible on children reflects the layout; a child of a hidden window never
    // reports visible.
    p.ui.show();
    p.ui.setMixNames({});
    EXPECT_FALSE(p.child<QTabWidget>("tabWidget")->isTabEnabled(1));
    EXPECT_FALSE(p.child<QRadioButton>("radioButtonExport2")->isEnabled());
    // Without mixes only the interactive file can be exported, in the two formats listed below,
    // with the random-mix choice on by default.
    EXPECT_TRUE(p.ui.isInteractiveExport());
    EXPECT_TRUE(p.child<QRadioButton>("radioButton1_2")->isVisible());
    EXPECT_TRUE(p.ui.isRandomMixChosen());
    EXPECT_EQ(p.formatNames(), (QStringList{"Compressé", "Non compressé"}));
    // Same option value as the Vorbis widget at quality 4.
    EXPECT_EQ(p.ui.selectedFormatValue(), 0x510104);

    p.child<QRadioButton>("radioButton2_2")->click();
    EXPECT_FALSE(p.ui.isRandomMixChosen()) << "every track on at launch";
    p.child<QComboBox>("comboBox2_2")->setCurrentIndex(1);
    EXPECT_EQ(p.ui.selectedFormatValue(), 0x040002) << "raw 16 bits";
}

TEST(ExportPanel, WithMixesTheMixTabRendersOneOfThem)
{
    Panel p;
    p.ui.show();
    p.ui.setMixNames({"Calme", "Fort"});
    auto* tabs = p.child<QTabWidget>("tabWidget");
    EXPECT_TRUE(tabs->isTabEnabled(1));
    // With mixes, the choice between a random and a fixed launch state gives way to the document's
    // default mix.
    EXPECT_FALSE(p.child<QRadioButton>("radioButton1_2")->isVisible())
        << "the default mix is the document's";
    EXPECT_FALSE(p.child<QComboBox>("mixComboBox")->isVisible());

    tabs->setCurrentIndex(1);
    // The form moves into the other tab; the layout shows it once events run.
    QApplication::processEvents();
    EXPECT_FALSE(p.ui.isInteractiveExport());
    EXPECT_TRUE(p.child<QComboBox>("mixComboBox")->isVisible());
    EXPECT_EQ(p.ui.chosenMix(), QStringLiteral("Calme"));
    EXPECT_EQ(p.formatNames(), (QStringList{"OGG VORBIS", "MP3", "WAVE", "AIFF", "AU", "CAF",
                                            "Fichier FLAC sans perte"}));
    // A rendered mix is one file: its format is not a stem format.
    EXPECT_EQ(p.child<QLabel>("label4_2")->text(), QStringLiteral("Format du fichier"));
    int visible = 0;
    // Each format's option widget is counted; only the one for the selected format may be visible.
    for (WdgAudioFormat* format : p.ui.currentFormats())
        visible += format->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1) << "only the selected format's option shows";
    p.child<QComboBox>("comboBox2_2")->setCurrentIndex(1);
    EXPECT_EQ(p.ui.selectedFormatValue(), 0x520040) << "MP3 at 64 kbit/s";

    // Going back to the first tab restores the interactive export.
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(p.ui.isInteractiveExport());
}

// --- Through the main window ----------------------------------------------------------

class ExportPage : public ProjectWindow
{
protected:
    ExportUI* panel() { return window->exportPanel(); }
    template <typename T> T* child(const char* name)
    {
        return panel()->findChild<T*>(QLatin1String(name));
    }
    // A project with one track in a group of the structure (and a mix when asked).
    void structureProject(bool withMix)
    {
        newProject();
        const QString track = doc()->addTrack(tone("a.wav"));
        // Export refuses a structure without tracks, so the track is grouped first.
        ASSERT_TRUE(doc()->createGroupWithRemovingElements("G", {track}, 0, 1));
        if (withMix) {
            doc()->setEltStatus(track, true, false);
            ASSERT_TRUE(doc()->saveCurrentMix("Mix"));
        }
        // The export page is selected last, once the track, group and optional mix exist.
        window->selectPage(4);
    }
    // Closes the progress dialog of the next export once it has ended.
    static void closeProgressWhenDone()
    {
        // Heap timer without parent, polling every 20 ms; it is armed before the click that starts
        // an export.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer] {
            auto* dialog = qobject_cast<DlgProgBar*>(QApplication::activeModalWidget());
            // Ticks are ignored until a progress dialog is the active modal widget and its cancel
            // button reads Ok, which marks the export as ended.
            if (!dialog || dialog->cancelButton()->text() != QStringLiteral("Ok"))
                return;
            // Stopped and scheduled for deletion before clicking, so it neither fires again nor
            // outlives its one job.
            timer->stop();
            timer->deleteLater();
            dialog->cancelButton()->click();
        });
        timer->start(20);
    }
};

// A name chosen in the file dialog ends as the export's files do: the
// extension of another export format is replaced, any other kept.
TEST_F(ExportPage, ChosenFileTakesTheExtensionOfTheExport)
{
    structureProject(true);
    const struct {
        const char* chosen;
        const char* field;
    } choices[] = {
        {"song.ogg", "song.quelm"},   {"song.WAV", "song.quelm"}, {"song", "song.quelm"},
        {"song.v2", "song.v2.quelm"}, {"song.qlx", "song.quelm"}, {"song.quelm", "song.quelm"},
    };
    // Each name passes through the answered file dialog, then the tool button's released signal;
    // known export extensions in any case, and no extension, become .quelm, while the unknown .v2
    // is kept and .quelm appended.
    for (const auto& c : choices) {
        answerFileDialog(path(c.chosen));
        child<QToolButton>("toolButton_2")->released();
        EXPECT_EQ(panel()->destination(), path(c.field)) << c.chosen;
    }

    child<QLineEdit>("lineEdit_2")->setText(path("song.quelm"));
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    // Switching tab or format rewrites the extension already in the field: the mix tab's first
    // format gives .ogg, format 2 gives .wav, and the first tab .quelm again.
    EXPECT_EQ(panel()->destination(), path("song.ogg")) << "OGG VORBIS comes first";
    child<QComboBox>("comboBox2_2")->setCurrentIndex(2);
    EXPECT_EQ(panel()->destination(), path("song.wav"));
    child<QTabWidget>("tabWidget")->setCurrentIndex(0);
    EXPECT_EQ(panel()->destination(), path("song.quelm"));
}

// A name typed by hand that says another format: the file written takes the
// extension of the format it holds.
TEST_F(ExportPage, TheWrittenNameFollowsTheFormat)
{
    structureProject(true);
    const struct {
        int tab;
        int format;
        const char* typed;
        const char* written;
    } cases[] = {
        {1, 0, "mix.wav", "mix.ogg"},       {1, 6, "other.ogg", "other.flac"},
        {1, 2, "mix.v2", "mix.v2.wav"},     {1, 2, "upper.WAV", "upper.WAV"},
        {0, 0, "piece.ogg", "piece.quelm"},
    };
    for (const auto& c : cases) {
        const QString told = exportThroughPage(window, c.tab, c.format, path(c.typed), "Mix");
        EXPECT_TRUE(told.contains("succès")) << c.typed << ": " << qPrintable(told);
        EXPECT_EQ(panel()->destination(), path(c.written));
        EXPECT_TRUE(QFileInfo(path(c.written)).size() > 0) << c.written;
        // When the name was changed, no file may exist under the typed name, so only the renamed
        // file was written.
        if (QString(c.typed) != QString(c.written))
            EXPECT_FALSE(QFileInfo::exists(path(c.typed))) << c.typed;
    }
}

TEST_F(ExportPage, MissingStructureOrDestinationIsToldBeforeAnything)
{
    newProject();
    doc()->addTrack(tone("a.wav")); // in the library only
    window->selectPage(4);
    QSignalSpy exported(panel(), &ExportUI::exported);
    {
        MessageBoxAnswerer answerer;
        child<QPushButton>("okButton")->click();
        // With the track only in the library the structure is empty; the answerer records the
        // warning, and the click returns without exporting.
        EXPECT_EQ(answerer.texts(), QStringList{"Aucune piste dans la structure !"});
    }
    window->closeProject(false);

    structureProject(false);
    auto* field = child<QLineEdit>("lineEdit_2");
    field->clear(); // the page keeps the last destination from one project to the next
    {
        MessageBoxAnswerer answerer;
        child<QPushButton>("okButton")->click();
        EXPECT_EQ(answerer.texts(),
                  QStringList{"Vous devez spécifier un fichier de destination !"});
    }
    // A missing destination paints the field red; choosing a file afterwards turns it white again.
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::red));
    // Neither refusal emits exported.
    EXPECT_EQ(exported.count(), 0);

    answerFileDialog(path("song.quelm"));
    child<QToolButton>("toolButton_2")->released();
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(ExportPage, ConflictingRulesLetTheAuthorCancelOrExportAnyway)
{
    newProject();
    const QString a = doc()->addTrack(tone("a.wav"));
    const QString b = doc()->addTrack(tone("b.wav"));
    // Both must play, and at most one may.
    ASSERT_TRUE(doc()->createGroupWithRemovingElements("G", {a, b}, 2, 2));
    ASSERT_FALSE(doc()->createExclu({a, b}, "").isEmpty());
    // The conflict is confirmed before the page is used, so the warning below has something to
    // report.
    ASSERT_FALSE(doc()->conflictingRules().isEmpty());
    window->selectPage(4);
    const QString target = path("song.quelm");
    child<QLineEdit>("lineEdit_2")->setText(target);
    {
        // Answering with RejectRole cancels: exactly one question, naming the rules that cannot
        // all be kept, and no file.
        MessageBoxAnswerer answerer({QMessageBox::RejectRole});
        child<QPushButton>("okButton")->click();
        ASSERT_EQ(answerer.texts().size(), 1);
        EXPECT_TRUE(answerer.texts().first().contains("ne peuvent pas être toutes respectées"));
    }
    EXPECT_FALSE(QFileInfo::exists(target)) << "cancelled";

    // AcceptRole exports anyway; the timer closes the progress dialog once it reads Ok, so the
    // click can return.
    closeProgressWhenDone();
    MessageBoxAnswerer answerer({QMessageBox::AcceptRole});
    child<QPushButton>("okButton")->click();
    EXPECT_TRUE(QFileInfo::exists(target)) << "exported anyway";
}

// --- The stop request --------------------------------------------------------------------

// A worker that, like the document's exports, only watches its progress record.
class RecordWatcher : public KObjThread
{
public:
    using KObjThread::KObjThread;
    ~RecordWatcher() override
    {
        // Stops and joins the thread before destruction, since destroying a QThread that is still
        // running aborts the program.
        requestStop();
        wait();
    }

protected:
    void run() override
    {
        // The relay lives for the whole loop, which ends only when the record says a stop was
        // requested; the stop test finishing therefore proves the request reached the record.
        KCancelRelay relay(this, progress());
        while (!progress()->isCancelRequested())
            msleep(2);
        Q_EMIT failure();
    }
};

TEST_F(ExportPage, NormalisedMixReachesItsTargetAndTellsItsFigures)
{
    newProject();
    Tone tone;
    tone.frames = 3 * 44100;
    tone.frequency = 1000.0;
    const QString track = doc()->addTrack(QString::fromStdString(
        writeSndFileTone(folder.path(), "long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone)));
    ASSERT_TRUE(doc()->createGroupWithRemovingElements("G", {track}, 0, 1));
    doc()->setEltStatus(track, true, false);
    ASSERT_TRUE(doc()->saveCurrentMix("Mix"));
    window->selectPage(4);

    // Offered for a rendered mix only; the figures wait for the box.
    auto* normalize = child<QCheckBox>("normalizeCheck");
    auto* target = child<QDoubleSpinBox>("normalizeTarget");
    // isVisibleTo checks against the panel, so it works while the panel itself is hidden; the
    // normalisation box exists only on the mix tab.
    EXPECT_FALSE(normalize->isVisibleTo(panel()));
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(normalize->isVisibleTo(panel()));
    // The target stays disabled until the box is checked, and the ceiling starts at -1 dBTP.
    EXPECT_FALSE(target->isEnabled());
    normalize->setChecked(true);
    EXPECT_TRUE(target->isEnabled());
    target->setValue(-20.0);
    EXPECT_EQ(panel()->truePeakCeiling(), -1.0) << "the usual ceiling";

    const QString told = exportThroughPage(window, 1, 2, path("normalised.wav"), "Mix");
    // "Sonie intégrée X LUFS, plage de sonie Y LU, crête vraie Z dBTP."
    const QRegularExpression figures(QStringLiteral(
        "Sonie intégrée (\\S+) LUFS, plage de sonie (\\S+) LU, crête vraie (\\S+) dBTP"));
    const QRegularExpressionMatch match = figures.match(told);
    ASSERT_TRUE(match.hasMatch()) << told.toStdString();
    // The figures are written in the default locale, so they are parsed with it.
    const QLocale locale;
    // Integrated loudness must be within 0.5 of the -20 LUFS target and the true peak at or below
    // the ceiling; the loudness range is captured but not checked.
    EXPECT_NEAR(locale.toDouble(match.captured(1)), -20.0, 0.5);
    EXPECT_LE(locale.toDouble(match.captured(3)), -1.0);
    EXPECT_TRUE(told.contains(QStringLiteral("Gain de normalisation"))) << told.toStdString();
}

TEST(ExportStop, StopRequestReachesTheProgressRecord)
{
    // Declared before the worker so it is destroyed after the worker's destructor has joined the
    // thread.
    KObjProgress progress;
    RecordWatcher worker(&progress, nullptr);
    worker.start();
    worker.requestStop();
    // Stop is asked right after start; wait is bounded at 60000 ms and returns false on timeout,
    // so a lost request fails instead of hanging.
    EXPECT_TRUE(worker.wait(60000));
    EXPECT_TRUE(progress.isCancelRequested());
}

} // namespace
