// The track properties panel and the "always on" flow of the track property
// panel, through real widgets on a real document.
#include "EltPropUI.h"
#include "FacadeFixture.h"
#include "KCheckBoxDlg.h"
#include "KNotMuteLevelUI.h"
#include "TrackPropUI.h"
#include "VantrelParams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString labelText(const QWidget& panel, const char* name)
{
    const auto* label = panel.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Each case is a file resized to the given byte count, or no file at all for -1. Traced through
// the cases: sizes under 1024 kilobytes stay in kilobytes (1047552 / 1024 = 1023.00), while sizes
// from 1024 kilobytes divide those kilobytes by 1000. For example, 1572864 / 1024 = 1536, and 1536
// / 1000 shows as 1.54; exactly 1048576 bytes gives 1024 / 1000 = 1.02.
TEST(TrackPropUITest, FileSizeCountsMegabytesInThousandsOfKilobytes)
{
    QTemporaryDir dir;
    const struct {
        qint64 bytes;
        const char* shown;
    } cases[] = {{1572864, "1.54 Mo"}, {1047552, "1023.00 Ko"}, {1048576, "1.02 Mo"}, {-1, "0.00 Ko"}};
    TrackPropUI panel(nullptr);
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("f%1.wav").arg(c.bytes));
        // For the -1 case no file is written, so the panel is pointed at a path that does not
        // exist and must show 0.00 kilobytes.
        if (c.bytes >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(c.bytes));
        }
        panel.setFilePath(path);
        panel.setFileSize();
        EXPECT_EQ(labelText(panel, "fileSizeLbl"), QString::fromUtf8(c.shown)) << c.bytes;
    }
}

TEST(TrackPropUITest, ShowsTheFileDetails)
{
    TrackPropUI panel(nullptr);
    panel.setChannels(1);
    EXPECT_EQ(labelText(panel, "channelsLbl"), QStringLiteral("1 (Mono)"));
    // Six channels still show as Stereo: only one channel earns the Mono note.
    panel.setChannels(6);
    EXPECT_EQ(labelText(panel, "channelsLbl"), QStringLiteral("6 (Stereo)"));
    panel.setBits(24);
    EXPECT_EQ(labelText(panel, "bitsLbl"), QStringLiteral("24 bit"));
    EXPECT_EQ(labelText(panel, "label_6"), QStringLiteral("Taille des échantillons"));
    // A bitrate takes over the same label that held the bit depth, and changes its caption label_6
    // as well, so only one of the two can show at a time.
    panel.setKBPS(QStringLiteral("128"));
    EXPECT_EQ(labelText(panel, "bitsLbl"), QStringLiteral("128 kbps"));
    EXPECT_EQ(labelText(panel, "label_6"), QStringLiteral("Bitrate"));
    panel.setRate(44100.0);
    EXPECT_EQ(labelText(panel, "rateLbl"), QStringLiteral("44100 Hz"));
    panel.setLength(0.1);
    EXPECT_EQ(labelText(panel, "lengthLbl"), QStringLiteral("0.1 sec"));
    // A mono track cannot be converted to mono, so the button is disabled.
    panel.setStereo(false);
    EXPECT_FALSE(panel.monoButton()->isEnabled());

    panel.setName(QStringLiteral("t"));
    // reset clears the labels and the name together, so a panel reused for another track starts
    // blank.
    panel.reset();
    EXPECT_EQ(labelText(panel, "channelsLbl"), QString());
    EXPECT_EQ(panel.getName(), QString());
}

// Every signal carries the name the panel currently holds as its first argument, so the receiver
// knows which track the edit belongs to.
TEST(TrackPropUITest, UserEditsAreReportedWithTheCurrentName)
{
    TrackPropUI panel(nullptr);
    panel.setName(QStringLiteral("t"));
    // A hidden track shows as a checked invisible box; clicking it below unchecks the box, and the
    // signal then reports the track as visible (true).
    panel.setTrackVisible(false);
    EXPECT_TRUE(panel.invisibleCheckBox()->isChecked());
    QSignalSpy visible(&panel, &TrackPropUI::visibleChanged);
    QSignalSpy names(&panel, &TrackPropUI::nameChanged);
    QSignalSpy mono(&panel, &TrackPropUI::filePathChanged);

    panel.invisibleCheckBox()->click();
    // Return with the text unchanged still reports a rename, with the old and the new name both
    // "t".
    QTest::keyClick(panel.nameEdit(), Qt::Key_Return);
    // The mono button only acts on a stereo track, so the panel is switched to stereo before it is
    // clicked.
    panel.setStereo(true);
    panel.monoButton()->click();
    ASSERT_EQ(visible.count(), 1);
    EXPECT_EQ(visible.at(0), (QList<QVariant>{QStringLiteral("t"), true}));
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0), (QList<QVariant>{QStringLiteral("t"), QStringLiteral("t")}));
    ASSERT_EQ(mono.count(), 1);
    EXPECT_EQ(mono.at(0).at(0).toString(), QStringLiteral("t"));
}

// --- The property panel on a document ----------------------------------------------

struct EltPropTest : ::testing::Test {
    // The user settings live in this folder for the length of one test, so the stored always-on
    // mode never leaks between tests.
    QTemporaryDir settingsDir;
    FacadeFixture f;
    QWidget parent;
    std::unique_ptr<EltPropUI> panel;
    const QString track = QStringLiteral("t");

    void SetUp() override
    {
        // Settings of this test only.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        // Track t sits in group G; lib is made by the fixture's track helper with 2 and later
        // shows as a stereo track that takes no rules.
        f.group(QStringLiteral("G"), {track});
        f.track(QStringLiteral("lib"), 2);
        panel = std::make_unique<EltPropUI>(&f.doc, &parent);
        // The panel is filled from the document here, so every test starts with t shown.
        panel->setElement({track});
    }
    // Writes the always-on mode and its minimum level through the same settings object the panel
    // reads, before the box is clicked.
    void storeMode(int mode, int minimum = -120)
    {
        VantrelParams params;
        params.setNotMuteLevelMode(mode);
        params.setNotMuteMinLevel(minimum);
    }
    // Each click toggles the always-on state of t: an odd number of clicks leaves it on, an even
    // number turns it off again.
    void clickAlwaysOn() { panel->trackPropUI()->notMuteCheckBox()->click(); }
};

TEST_F(EltPropTest, FillsThePanelFromTheDocument)
{
    TrackPropUI* p = panel->trackPropUI();
    EXPECT_EQ(p->getName(), track);
    EXPECT_EQ(p->getFilePath(), f.doc.getTrackPath(track));
    EXPECT_EQ(labelText(*p, "channelsLbl"), QStringLiteral("1 (Mono)"));
    EXPECT_EQ(labelText(*p, "sizeLbl"), QStringLiteral("4410"));
    EXPECT_EQ(labelText(*p, "bitsLbl"), QStringLiteral("16 bit"));
    EXPECT_TRUE(p->notMuteCheckBox()->isEnabled());

    // A library track takes no rules; a stereo one can be converted.
    panel->setElement({QStringLiteral("lib")});
    EXPECT_EQ(labelText(*p, "channelsLbl"), QStringLiteral("2 (Stereo)"));
    EXPECT_FALSE(p->notMuteCheckBox()->isEnabled());
    EXPECT_TRUE(p->monoButton()->isEnabled());
    // Anything but one existing track leaves the panel as it is.
    panel->setElement({track, QStringLiteral("G")});
    panel->setElement({QStringLiteral("nothing")});
    EXPECT_EQ(p->getName(), QStringLiteral("lib"));
}

TEST_F(EltPropTest, NameAndVisibilityGoStraightToTheDocument)
{
    TrackPropUI* p = panel->trackPropUI();
    p->nameEdit()->setText(QStringLiteral("Lead"));
    QTest::keyClick(p->nameEdit(), Qt::Key_Return);
    EXPECT_TRUE(f.doc.isTrack(QStringLiteral("Lead")));
    EXPECT_EQ(panel->shownName(), QStringLiteral("Lead"));

    p->invisibleCheckBox()->click();
    EXPECT_FALSE(f.doc.isVisibleToExport(QStringLiteral("Lead")));
}

// With a stored minimum of -120, turning always-on raises the track's own minimum to -120 only
// when it is lower. A minimum of -200 becomes -120, while -50 is already higher and stays. Turning
// it off again is checked each time so the next case starts from off.
TEST_F(EltPropTest, AlwaysOnWithAMinimumLevelRaisesOnlyLowerMinimums)
{
    storeMode(VantrelParams::NotMuteMinLevel, -120);
    const struct {
        int before, after;
    } cases[] = {{-200, -120}, {-50, -50}};
    for (const auto& c : cases) {
        ASSERT_TRUE(f.doc.setEltMinLevel(track, c.before));
        clickAlwaysOn();
        EXPECT_TRUE(f.doc.isNotMute(track));
        EXPECT_EQ(f.doc.getMinEltLevel(track), c.after) << c.before;
        clickAlwaysOn(); // off again
        EXPECT_FALSE(f.doc.isNotMute(track));
    }
}

TEST_F(EltPropTest, AlwaysOffDropsTheMinimumOnlyWhileItIsTheStoredOne)
{
    storeMode(VantrelParams::NotMuteMinLevel, -120);
    // The document's starting minimum is -240, below the stored -120, so the first click raises
    // it.
    clickAlwaysOn(); // -240 raised to -120
    clickAlwaysOn();
    // Turning off restores -240 because the minimum still equals the stored -120.
    EXPECT_EQ(f.doc.getMinEltLevel(track), -240);

    clickAlwaysOn();
    // A minimum changed by hand to -90 is no longer the stored one, so turning off keeps it.
    ASSERT_TRUE(f.doc.setEltMinLevel(track, -90));
    clickAlwaysOn();
    EXPECT_EQ(f.doc.getMinEltLevel(track), -90);
}

TEST_F(EltPropTest, AlwaysOnWithoutMinimumKeepsTheLevels)
{
    storeMode(VantrelParams::NotMuteNoMinLevel, -120);
    clickAlwaysOn();
    EXPECT_TRUE(f.doc.isNotMute(track));
    EXPECT_EQ(f.doc.getMinEltLevel(track), -240);
}

TEST_F(EltPropTest, AlwaysOnAsksAndRemembersTheAnswer)
{
    storeMode(VantrelParams::NotMuteAsk, -120);
    bool asked = false;
    // The question is a modal dialog, so the answer is queued on the event loop and runs inside
    // the dialog's own loop once it is open.
    QTimer::singleShot(0, [&asked] {
        auto* dialog = qobject_cast<KCheckBoxDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* block = dialog->findChild<KNotMuteLevelUI*>();
        ASSERT_NE(block, nullptr);
        asked = true;
        // The ask choice is hidden; the stored mode 0 shows as a minimum.
        EXPECT_FALSE(block->askButton()->isVisible());
        EXPECT_TRUE(block->minimumButton()->isChecked());
        EXPECT_TRUE(block->spinBox()->isEnabled());
        // The level is kept in tenths of the value in the spin box: -4.5 is stored as -45 in the
        // document and in the settings.
        block->spinBox()->setValue(-4.5);
        // Checking the box asks for the answer to be remembered, so the mode moves from asking to
        // a fixed minimum.
        dialog->setChecked(true);
        dialog->acceptButton()->click();
    });
    clickAlwaysOn();
    EXPECT_TRUE(asked);
    EXPECT_EQ(f.doc.getMinEltLevel(track), -45);
    VantrelParams params;
    EXPECT_EQ(params.notMuteLevelMode(), VantrelParams::NotMuteMinLevel);
    EXPECT_EQ(params.notMuteMinLevel(), -45);
}

TEST_F(EltPropTest, AlwaysOnQuestionCancelledKeepsTheLevelsAndTheMode)
{
    storeMode(VantrelParams::NotMuteAsk, -120);
    // The rejection is queued to run once the dialog is open; a missing dialog is tolerated so the
    // test fails on its checks rather than hanging.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<KCheckBoxDlg*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    clickAlwaysOn();
    // Cancelling the question still turns always-on on; only the level change and the stored mode
    // are skipped.
    EXPECT_TRUE(f.doc.isNotMute(track));
    EXPECT_EQ(f.doc.getMinEltLevel(track), -240);
    EXPECT_EQ(VantrelParams().notMuteLevelMode(), VantrelParams::NotMuteAsk);
}

TEST_F(EltPropTest, MonoConversionRefreshesThePanel)
{
    panel->setElement({QStringLiteral("lib")});
    const QString mono = f.wav(QStringLiteral("mono"));
    QString converted;
    // The converter gets the track name and swaps the track's file for a mono one; the panel must
    // reread the document after the click to show the new path and channel count.
    panel->setMonoConverter([&](const QString& name) {
        converted = name;
        return f.doc.setTrackPath(name, mono);
    });
    panel->trackPropUI()->monoButton()->click();
    EXPECT_EQ(converted, QStringLiteral("lib"));
    EXPECT_EQ(panel->trackPropUI()->getFilePath(), mono);
    EXPECT_EQ(labelText(*panel->trackPropUI(), "channelsLbl"), QStringLiteral("1 (Mono)"));
}

} // namespace
