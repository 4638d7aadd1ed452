// What the Export page tells about the sound it writes: the default rate,
// a normalisation the true-peak ceiling held back, and named mixes that
// clip before an interactive file leaves.
#include "DlgProgBar.h"
#include "ExportPageDriver.h"
#include "ExportUI.h"
#include "MessageBoxAnswerer.h"
#include "ProjectWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

namespace
{

class ExportFigures : public ProjectWindow
{
protected:
    ExportUI* panel() { return window->exportPanel(); }
    template <typename T> T* child(const char* name)
    {
        return panel()->findChild<T*>(QLatin1String(name));
    }
    // A stereo 1 kHz tone, its true peak a few dB above its loudness.
    QString toneFile(const QString& name, int rate = 44100, double seconds = 3.0)
    {
        Tone tone;
        tone.rate = rate;
        tone.frames = static_cast<long>(seconds * rate);
        tone.frequency = 1000.0;
        return QString::fromStdString(writeSndFileTone(folder.path(), name.toStdString(),
                                                       SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    }
    // A new project whose one track, in a group, plays in the mix "Mix".
    void mixProject()
    {
        newProject();
        const QString track = doc()->addTrack(toneFile("tone.wav"));
        ASSERT_TRUE(doc()->createGroupWithRemovingElements("G", {track}, 0, 1));
        doc()->setEltStatus(track, true, false);
        ASSERT_TRUE(doc()->saveCurrentMix("Mix"));
    }
    static QString number(double value) { return QLocale().toString(value, 'f', 1); }
};

// Sounds left in the library never play: the default rate is that of the
// structure's tracks.
TEST_F(ExportFigures, DefaultRateComesFromTheTracksThatCanPlay)
{
    newProject();
    doc()->addTrack(toneFile("hi-res a.wav", 96000, 0.2));
    doc()->addTrack(toneFile("hi-res b.wav", 96000, 0.2));
    const QString track = doc()->addTrack(toneFile("cd.wav", 44100, 0.2));
    ASSERT_TRUE(doc()->createGroupWithRemovingElements("G", {track}, 0, 1));
    window->selectPage(4);
    EXPECT_EQ(panel()->selectedRate(), 44100.0);
    EXPECT_EQ(child<QComboBox>("comboBox1_2")->currentText(), "44100.0 Hz");
}

// A ceiling the gain runs into is told with both figures; a gain the
// target alone sets is not.
TEST_F(ExportFigures, NormalisationHeldByTheCeilingSaysSo)
{
    mixProject();
    window->selectPage(4);
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    child<QCheckBox>("normalizeCheck")->setChecked(true);
    const struct {
        double target, ceiling;
        bool held;
    } cases[] = {{-2.0, -6.0, true}, {-20.0, -1.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        child<QDoubleSpinBox>("normalizeTarget")->setValue(c.target);
        child<QDoubleSpinBox>("truePeakCeiling")->setValue(c.ceiling);
        const QString told = exportThroughPage(window, 1, 2, path("normalised.wav"), "Mix");
        const QString held = "Le plafond de crête vraie (" + number(c.ceiling) +
                             " dBTP) a limité le gain : le Qlmix atteint ";
        EXPECT_EQ(told.contains(held), c.held) << told.toStdString();
        if (c.held) {
            // The figure reached is the written file's, short of the target.
            EXPECT_TRUE(told.contains(" LUFS au lieu des " + number(c.target) + " LUFS visés."))
                << told.toStdString();
            const auto figureAfter = [&told](const QString& words) {
                const int at = told.indexOf(words) + words.size();
                return told.mid(at, told.indexOf(' ', at) - at);
            };
            const QString reached = figureAfter(held);
            EXPECT_EQ(reached, figureAfter("Sonie intégrée ")) << told.toStdString();
            EXPECT_LT(QLocale().toDouble(reached), c.target - 1.0);
        }
    }
}

// A named mix that clips is named in the question before an interactive
// export; the author may stop there or export anyway.
TEST_F(ExportFigures, ClippingMixIsToldBeforeAnInteractiveExport)
{
    mixProject();
    ASSERT_TRUE(doc()->setMixLevel("Mix", 60)); // four times the gain: +6 dBTP
    ASSERT_TRUE(doc()->saveCurrentMix("Quiet"));
    ASSERT_TRUE(doc()->setMixLevel("Quiet", -30));
    window->selectPage(4);
    const QString target = path("song.quelm");
    child<QLineEdit>("lineEdit_2")->setText(target);
    {
        MessageBoxAnswerer answerer({QMessageBox::RejectRole});
        child<QPushButton>("okButton")->click();
        ASSERT_EQ(answerer.texts().size(), 1);
        const QString text = answerer.texts().first();
        EXPECT_TRUE(text.contains("Le Qlmix « Mix » sature : crête vraie +")) << text.toStdString();
        EXPECT_FALSE(text.contains("Quiet")) << text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(target)) << "stopped at the question";

    {
        closeProgressWhenDone();
        MessageBoxAnswerer answerer({QMessageBox::AcceptRole});
        child<QPushButton>("okButton")->click();
        EXPECT_EQ(answerer.texts().size(), 1);
    }
    EXPECT_TRUE(QFileInfo::exists(target)) << "exported anyway";

    // Once the mix is brought down, nothing stands in the way.
    ASSERT_TRUE(doc()->setMixLevel("Mix", 0));
    QFile::remove(target);
    EXPECT_TRUE(exportThroughPage(window, 0, 0, target).contains("succès"));
    EXPECT_TRUE(QFileInfo::exists(target));
}

} // namespace
