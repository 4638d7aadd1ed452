// The mixing desk, its strips, the mix-rules list and the pan panel,
// driven through their widgets on a document of generated tones.
#include "FacadeFixture.h"
#include "KAudioFilePlayer.h"
#include "KButton.h"
#include "KEltNamesMime.h"
#include "KMasterMix.h"
#include "KRubberBand.h"
#include "KSlider.h"
#include "KSliderVol.h"
#include "KSuperUI.h"
#include "KValidator.h"
#include "KVolumeUI.h"
#include "KVolumeWdg.h"
#include "MessageBoxAnswerer.h"
#include "ModalDriver.h"
#include "PanoramisationUi.h"
#include "RulesListView.h"
#include "TestFiles.h"

#include "DlgInputUI.h"

#include <QApplication>
#include <QImage>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QResource>
#include <QTest>
#include <QScrollArea>
#include <QPushButton>
#include <QTimer>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Exercises the desk's pan and level text helpers, the pan panel, the mixing desk's strips and the
// rules list through their widgets and signals, checking each change against the FacadeFixture
// document. The Desk fixture gives every test a document with groups G {a, b} and H {c} and builds
// a KSuperUI on demand. Its helpers send a drag-enter and then a drop to the desk at points mapped
// from the strip row's viewport, and find strip controls by object name. Rules-mode tests open
// rule ruleR through newRule_slot before dropping, because a drop with no open rule only emits
// dropWithoutRule. RulesList reuses that fixture and answers the name dialog through onModal.
const QString ruleR = KObjFile::RuleGroupPrefix + QStringLiteral("r");

// Pan texts as the validator takes them.
TEST(PanText, ValidatorAcceptsSideLettersWithDigitsOnly)
{
    // Accepted texts are the empty text, one side letter in either case, or L/R with 1 to 100
    // after it; a zero amount, a C with digits, four digits, trailing characters and unknown or
    // doubled letters are all refused.
    KValidator validator;
    const struct {
        const char* text;
        QValidator::State state;
    } cases[] = {
        {"", QValidator::Acceptable},    {"C", QValidator::Acceptable},
        {"L", QValidator::Acceptable},   {"L5", QValidator::Acceptable},
        {"R12", QValidator::Acceptable}, {"L100", QValidator::Acceptable},
        {"r7", QValidator::Acceptable},  {"L0", QValidator::Invalid},
        {"C5", QValidator::Invalid},     {"L1000", QValidator::Invalid},
        {"R5x", QValidator::Invalid},    {"X", QValidator::Invalid},
        {"CC", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        // validate takes the text and position by non-const reference, so each case gets its own
        // QString and a fresh position.
        QString text = QString::fromUtf8(c.text);
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
    }
}

TEST(PanText, TextsAndValuesRoundTrip)
{
    // Full left and full right show as a bare side letter and zero as "C"; any other value is its
    // side letter plus its magnitude, so -35 gives "L35".
    EXPECT_EQ(KValidator::panText(-100), "L");
    EXPECT_EQ(KValidator::panText(100), "R");
    EXPECT_EQ(KValidator::panText(0), "C");
    EXPECT_EQ(KValidator::panText(-35), "L35");
    // The reverse ignores case, reads a bare side letter as the full side (-100 or 100), and gives
    // 0, the centre, when the digits cannot be read.
    EXPECT_EQ(KValidator::panFromText("L100"), -100);
    EXPECT_EQ(KValidator::panFromText("r7"), 7);
    EXPECT_EQ(KValidator::panFromText("L"), -100);
    EXPECT_EQ(KValidator::panFromText("c"), 0);
    EXPECT_EQ(KValidator::panFromText("Lxy"), 0);
    // Document pans in [-1, 1] are scaled by 100 to slider positions. 0.29 gives 29 even though
    // 0.29*100 in doubles is just under 29, so this is not a plain truncating cast; -0.355 gives
    // -35.
    EXPECT_EQ(KValidator::panPosition(0.29), 29);
    EXPECT_EQ(KValidator::panPosition(-0.355), -35);
}

TEST(LevelText, ClampsToTheDeskRange)
{
    // Levels are tenths of a decibel, clamped to [-240, 60]: "7" gives 70 and clamps to 60, "-30"
    // gives -300 and clamps to -240, "-2.3" gives -23, and unreadable text gives 0.
    EXPECT_EQ(KValidator::levelFromText("7"), 60);
    EXPECT_EQ(KValidator::levelFromText("-30"), -240);
    EXPECT_EQ(KValidator::levelFromText("-2.3"), -23);
    EXPECT_EQ(KValidator::levelFromText("abc"), 0);
    EXPECT_EQ(KValidator::levelText(-23), "-2.3");
}

TEST(PanPanel, ShowsSidesAndExportChoice)
{
    // setValuePano takes a document pan and sets both the label text and the slider position from
    // it.
    PanoramisationUi panel;
    QSignalSpy pans(&panel, &PanoramisationUi::panoValueChanged);
    panel.setValuePano(-0.355);
    EXPECT_EQ(panel.valueLabel()->text(), "L35");
    EXPECT_EQ(panel.slider()->value(), -35);
    EXPECT_EQ(pans.count(), 1); // the programmatic move is reported too
    panel.setValuePano(1.0);
    EXPECT_EQ(panel.valueLabel()->text(), "R");
    // After the full-right setting getValue is 1, but every slider position in the loop below,
    // from -99 to 99, reads back as 0.
    EXPECT_EQ(panel.getValue(), 1);
    for (int position : {-99, -1, 0, 50, 99}) {
        panel.slider()->setValue(position);
        EXPECT_EQ(panel.getValue(), 0) << position;
    }
    // A position set directly on the slider is kept exactly as given, not snapped.
    panel.slider()->setValue(29);
    EXPECT_EQ(panel.slider()->value(), 29);

    // The panel starts in stereo with the mono button hidden. Switching to mono shows that button
    // and disables the stereo one, and clicking mono emits modeStereo(false) exactly once.
    EXPECT_TRUE(panel.monoButton()->isHidden());
    EXPECT_EQ(panel.getChannel(), PanoramisationUi::ChannelStereo);
    QSignalSpy stereo(&panel, &PanoramisationUi::modeStereo);
    panel.setMode(PanoramisationUi::ChannelMono);
    EXPECT_FALSE(panel.monoButton()->isHidden());
    EXPECT_FALSE(panel.stereoButton()->isEnabled());
    EXPECT_EQ(panel.getChannel(), PanoramisationUi::ChannelMono);
    panel.monoButton()->click();
    ASSERT_EQ(stereo.count(), 1);
    EXPECT_FALSE(stereo[0][0].toBool());
}

// A document with two groups, G {a, b} and H {c}, and a desk on it.
class Desk : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Registers the resource file from the test binary directory once for the whole suite,
        // before any desk is built.
        QResource::registerResource(TestFiles::binDir() + QStringLiteral("/QuelmDream.eus"));
    }

    void SetUp() override
    {
        // gtest builds a new fixture object for each test, so every test starts from these two
        // groups only.
        fx.group("G", {"a", "b"});
        fx.group("H", {"c"});
    }

    KSuperUI* makeDesk(VolUIMode mode)
    {
        // Assigning a new desk destroys the one built by an earlier call, which the tall-row test
        // depends on when it loops over modes. Showing and sizing the desk gives its strips real
        // geometry for drop points and visibility checks.
        desk = std::make_unique<KSuperUI>(&fx.doc, 184, mode);
        desk->resize(900, 420);
        desk->show();
        desk->activeExternConnections(true);
        return desk.get();
    }

    // A rules desk editing rule "r" with the elements dropped on it.
    KSuperUI* rulesDesk(const QStringList& dropped)
    {
        // Dropping at viewport x 5 puts the elements at the left edge of the row.
        makeDesk(KVirtualUI::RulesMode);
        desk->newRule_slot(ruleR, "desc");
        if (!dropped.isEmpty())
            dropNames(dropped, 5);
        return desk.get();
    }

    // Events go to the desk itself, but columns are counted in the scroll area's viewport, so the
    // viewport x is mapped into desk coordinates at a fixed height of 50.
    QPoint deskPoint(int viewportX)
    {
        QWidget* viewport = desk->getVolumeUI()->scrollArea()->viewport();
        return viewport->mapTo(desk.get(), QPoint(viewportX, 50));
    }

    void dropNames(const QStringList& names, int viewportX,
                   const QString& format = KEltNamesMime::format)
    {
        // The mime data is owned here because the events only borrow it. Enter is sent before
        // drop, the order a real drag delivers them, and pending events are then processed so
        // queued reactions finish before the test checks.
        std::unique_ptr<QMimeData> data(KEltNamesMime::create(names, format));
        const QPoint at = deskPoint(viewportX);
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(desk.get(), &enter);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(desk.get(), &drop);
        QCoreApplication::processEvents();
    }

    // A strip dragged within the desk from one viewport x to another.
    void moveStrip(const QString& elt, int fromX, int toX)
    {
        // stripFormat marks a move of a strip already on the desk, unlike the element-name format
        // that dropNames uses. endDrop closes the drag after the drop.
        std::unique_ptr<QMimeData> data(KEltNamesMime::create({elt}, KEltNamesMime::stripFormat));
        QDragEnterEvent enter(deskPoint(fromX), Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(desk.get(), &enter);
        QDropEvent drop(deskPoint(toX), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(desk.get(), &drop);
        desk->endDrop();
        QCoreApplication::processEvents();
    }

    KVolumeWdg* strip(const QString& elt) { return desk->getVolumeUI()->strip(elt); }

    // Returns nullptr when either the strip or the named child is missing, which lets tests assert
    // that a control is absent.
    template <typename T> T* control(const QString& elt, const char* name)
    {
        KVolumeWdg* s = strip(elt);
        return s ? s->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    void editText(const QString& elt, const char* name, const QString& text)
    {
        auto* edit = control<QLineEdit>(elt, name);
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        // setText does not emit editingFinished, so the signal is emitted by hand to act like the
        // user confirming the field.
        Q_EMIT edit->editingFinished();
    }

    FacadeFixture fx;
    std::unique_ptr<KSuperUI> desk;
};

TEST_F(Desk, DroppedElementsJoinTheRuleSideBySide)
{
    // The names are dropped as b, a but listed as a, b. The drop also adds them to the rule, sets
    // them playing and marks the desk modified.
    rulesDesk({"b", "a"});
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"a", "b"}));
    EXPECT_EQ(fx.doc.getSubElt(ruleR), QStringList({"a", "b"}));
    EXPECT_TRUE(fx.doc.isPlay("a"));
    EXPECT_EQ(desk->getActiveElementsNb(), 2);
    EXPECT_TRUE(desk->isModified());

    // Dropping an element already on the desk moves its strip, adds nothing.
    dropNames({"b"}, 5);
    // The existing strip b, dropped at the left edge, moves to the front while the rule still
    // holds two elements.
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"b", "a"}));
    EXPECT_EQ(fx.doc.getGroupEltCount(ruleR), 2);
}

TEST_F(Desk, DropWithoutRuleOnlyAsksForOne)
{
    // After resetUI no rule is open, so the drop adds nothing. It emits one dropWithoutRule
    // carrying the whole name list and creates no rule.
    makeDesk(KVirtualUI::RulesMode);
    desk->resetUI();
    QSignalSpy asked(desk.get(), &KSuperUI::dropWithoutRule);
    dropNames({"a", "c"}, 5);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][0].toStringList(), QStringList({"a", "c"}));
    EXPECT_EQ(desk->getVolumeUI()->getNbElt(), 0);
    EXPECT_TRUE(fx.doc.rulesNames().isEmpty());
}

TEST_F(Desk, StripDragReordersByColumns)
{
    rulesDesk({"a", "b", "c"});
    QSignalSpy stop(desk.get(), &KSuperUI::mustStopPlayer);

    // Onto its own column or the next: the red band covers the strip, no move.
    std::unique_ptr<QMimeData> data(KEltNamesMime::create({"a"}, KEltNamesMime::stripFormat));
    QDragEnterEvent enter(deskPoint(10), Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(desk.get(), &enter);
    // Counts visible bands that have the covering colour and the width of one strip; exactly one
    // must appear while strip a is dragged over its own column.
    int covering = 0;
    for (KRubberBand* band : desk->findChildren<KRubberBand*>())
        if (band->isVisible() && band->color() == QColor(204, 0, 0, 128) && band->width() == 90)
            ++covering;
    EXPECT_EQ(covering, 1);
    // Dropping on the next column, at x 100, leaves the order as it was.
    QDropEvent drop(deskPoint(100), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(desk.get(), &drop);
    desk->endDrop();
    QCoreApplication::processEvents();
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"a", "b", "c"}));

    // To the right: the drop x is taken one column left.
    moveStrip("a", 10, 280);
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"b", "c", "a"}));
    // To the left.
    moveStrip("a", 190, 10);
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(strip("a")->isVisible());
    EXPECT_EQ(fx.doc.getGroupEltCount(ruleR), 3);
    EXPECT_EQ(stop.count(), 0);
}

TEST_F(Desk, FaderWritesTheDocumentAtOnceAndProgramLevelsAreNotWrittenBack)
{
    rulesDesk({"a", "b"});
    // Saving clears the modified state, so the fader move below must set it again.
    desk->saveRule_slot();
    auto* fader = control<KSliderVol>("a", "levelSlider");
    ASSERT_NE(fader, nullptr);

    // The fader works in tenths of a decibel. -30 is written at once to both the current and the
    // default level of a, and the text field shows "-3".
    fader->setValue(-30);
    EXPECT_EQ(fx.doc.getElementLevel("a"), -30);
    EXPECT_EQ(fx.doc.getDefEltLevel("a"), -30);
    EXPECT_EQ(control<QLineEdit>("a", "levelText")->text(), "-3");
    EXPECT_TRUE(desk->isModified());
    desk->saveRule_slot();

    // A level set elsewhere shows on the strip without being written back...
    fx.doc.setElementLevel("b", -60, NoMixSolver, false);
    EXPECT_EQ(control<KSliderVol>("b", "levelSlider")->value(), -60);
    EXPECT_EQ(control<QLineEdit>("b", "levelText")->text(), "-6");
    EXPECT_FALSE(desk->isModified());
    // ...and the user's next move is not lost to it.
    control<KSliderVol>("b", "levelSlider")->setValue(-90);
    EXPECT_EQ(fx.doc.getElementLevel("b"), -90);

    // Typed levels go through the same clamping as levelFromText: "7" gives 60, "-30" gives -240
    // and unreadable text gives 0.
    editText("a", "levelText", "7");
    EXPECT_EQ(fx.doc.getElementLevel("a"), 60);
    editText("a", "levelText", "-30");
    EXPECT_EQ(fx.doc.getElementLevel("a"), -240);
    editText("a", "levelText", "oops");
    EXPECT_EQ(fx.doc.getElementLevel("a"), 0);
}

TEST_F(Desk, PanFromSliderAndText)
{
    rulesDesk({"a"});
    auto* pan = control<KSlider>("a", "panSlider");
    // Pan slider positions are document pans times 100: position 100 stores 1.0 and shows "R". The
    // text "L35" stores -0.35 and moves the slider to -35, and "L100" is shown again as the bare
    // "L".
    pan->setValue(100);
    EXPECT_EQ(control<QLineEdit>("a", "panText")->text(), "R");
    EXPECT_DOUBLE_EQ(fx.doc.getPan("a"), 1.0);
    editText("a", "panText", "L35");
    EXPECT_DOUBLE_EQ(fx.doc.getPan("a"), -0.35);
    EXPECT_EQ(pan->value(), -35);
    editText("a", "panText", "L100");
    EXPECT_DOUBLE_EQ(fx.doc.getPan("a"), -1.0);
    EXPECT_EQ(control<QLineEdit>("a", "panText")->text(), "L");
}

TEST_F(Desk, LevelModesAndRange)
{
    rulesDesk({"a"});
    control<KSliderVol>("a", "levelSlider")->setValue(-60);
    // Lock pins both the minimum and the maximum to the current level of -60, and free restores
    // the full range -240 to 60. Link puts a under the rule's equivalence constraint, and free
    // removes it again.
    control<QRadioButton>("a", "lockButton")->click();
    EXPECT_EQ(fx.doc.getMinEltLevel("a"), -60);
    EXPECT_EQ(fx.doc.getMaxEltLevel("a"), -60);
    EXPECT_EQ(desk->getElementMode("a"), KVirtualUI::LevelLocked);
    control<QRadioButton>("a", "freeButton")->click();
    EXPECT_EQ(fx.doc.getMinEltLevel("a"), -240);
    EXPECT_EQ(fx.doc.getMaxEltLevel("a"), 60);
    control<QRadioButton>("a", "linkButton")->click();
    EXPECT_TRUE(fx.doc.isUnderEquivConst("a", ruleR));
    EXPECT_EQ(desk->getElementMode("a"), KVirtualUI::LevelLinked);
    control<QRadioButton>("a", "freeButton")->click();
    EXPECT_FALSE(fx.doc.isUnderEquivConst("a", ruleR));

    // Raising the minimum above the maximum drags the maximum and the level.
    auto* max = control<QSlider>("a", "maxSlider");
    auto* min = control<QSlider>("a", "minSlider");
    // setValue does not emit sliderReleased, so it is emitted by hand. The maximum is set to 20
    // first; a minimum of 40 above it then pushes the maximum, both document limits, the level and
    // the fader all to 40.
    max->setValue(20);
    Q_EMIT max->sliderReleased();
    min->setValue(40);
    Q_EMIT min->sliderReleased();
    EXPECT_EQ(max->value(), 40);
    EXPECT_EQ(fx.doc.getMinEltLevel("a"), 40);
    EXPECT_EQ(fx.doc.getMaxEltLevel("a"), 40);
    EXPECT_EQ(fx.doc.getElementLevel("a"), 40);
    EXPECT_EQ(control<KSliderVol>("a", "levelSlider")->value(), 40);
}

TEST_F(Desk, MuteSoloAndTheMasterMute)
{
    rulesDesk({"a", "b"});
    QSignalSpy muted(desk.get(), &KSuperUI::mutedState);
    // Muting a soloed element clears its solo in both the document and the strip. No mutedState is
    // sent while b still sounds.
    control<KButton>("a", "soloButton")->click();
    EXPECT_TRUE(fx.doc.getEltSolo("a"));
    control<KButton>("a", "muteButton")->click();
    EXPECT_TRUE(fx.doc.getEltMute("a"));
    EXPECT_FALSE(fx.doc.getEltSolo("a"));
    EXPECT_FALSE(strip("a")->isEltSolo());
    EXPECT_EQ(muted.count(), 0);

    // Once every strip is muted, the master mute shows checked and mutedState carries the master
    // fader's value.
    control<KButton>("b", "muteButton")->click();
    EXPECT_TRUE(desk->isAllMuted());
    EXPECT_TRUE(desk->getMasterMix()->muteButton()->isChecked());
    ASSERT_EQ(muted.count(), 1);
    EXPECT_EQ(muted[0][0].toDouble(), desk->getMasterMix()->levelSlider()->value());

    // Leaving the all-muted state sends mutedState with -1.0.
    control<KButton>("b", "soloButton")->click(); // soloing unmutes
    EXPECT_FALSE(fx.doc.getEltMute("b"));
    EXPECT_FALSE(desk->isAllMuted());
    ASSERT_EQ(muted.count(), 2);
    EXPECT_EQ(muted[1][0].toDouble(), -1.0);

    // The master mute mutes every strip. Clear then removes every mute and solo, unchecks the
    // master mute and sends -1.0 again.
    desk->getMasterMix()->muteButton()->click();
    EXPECT_TRUE(fx.doc.getEltMute("a") && fx.doc.getEltMute("b"));
    EXPECT_TRUE(strip("b")->isEltMute());
    desk->getMasterMix()->clearButton()->click();
    EXPECT_FALSE(fx.doc.getEltMute("a") || fx.doc.getEltMute("b") || fx.doc.getEltSolo("b"));
    EXPECT_FALSE(desk->getMasterMix()->muteButton()->isChecked());
    EXPECT_EQ(muted.last()[0].toDouble(), -1.0);
}

TEST_F(Desk, MetersFollowThePlayerStatistics)
{
    rulesDesk({"a"});
    KAudioFilePlayer player(&fx.doc);
    // The player's statistics reach updateSliders through this connection. Fractional levels show
    // as whole meter values, -30.7 as -30 and -12.5 as -12, and the entry for zz, which has no
    // strip, does not disturb the others.
    QObject::connect(&player, &KAudioFilePlayer::newStatsView, desk.get(),
                     &KSuperUI::updateSliders);
    Q_EMIT player.newStatsView({{"a", {-30.7, -60.0}}, {"zz", {1.0}}}, -12.5, -24.0);
    EXPECT_EQ(control<QSlider>("a", "jaugeLeft")->value(), -30);
    EXPECT_EQ(control<QSlider>("a", "jaugeRight")->value(), -60);
    EXPECT_EQ(desk->getMasterMix()->jaugeLeft()->value(), -12);
    EXPECT_EQ(desk->getMasterMix()->jaugeRight()->value(), -24);
}

TEST_F(Desk, ZoomRenameAndRemove)
{
    rulesDesk({"G", "c"});
    KVolumeUI* row = desk->getVolumeUI();
    // Zooming on group G opens a nested row holding its members and hides the desk's own scroll
    // area. The close button removes the nested row and shows the scroll area again.
    row->zoom("G");
    ASSERT_NE(row->nestedRow(), nullptr);
    EXPECT_EQ(row->nestedRow()->getListElt(), QStringList({"a", "b"}));
    EXPECT_FALSE(row->scrollArea()->isVisible());
    row->zoom("c"); // a track has no members to show
    EXPECT_NE(row->nestedRow(), nullptr);
    auto* close = row->nestedRow()->findChild<QPushButton*>("closeGroupButton");
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(row->nestedRow(), nullptr);
    EXPECT_TRUE(row->scrollArea()->isVisible());

    // Renaming in the document renames the strip in place and keeps its position.
    ASSERT_TRUE(fx.doc.renameElt("c", "cee"));
    EXPECT_EQ(row->getListElt(), QStringList({"G", "cee"}));

    // Removing G takes it out of the rule and stops it playing without asking the player to stop.
    // Removing cee, the last strip, emits mustStopPlayer once.
    QSignalSpy stop(desk.get(), &KSuperUI::mustStopPlayer);
    control<KButton>("G", "removeButton")->click();
    EXPECT_EQ(row->getListElt(), QStringList({"cee"}));
    EXPECT_EQ(fx.doc.getSubElt(ruleR), QStringList({"cee"}));
    EXPECT_FALSE(fx.doc.isPlay("G"));
    EXPECT_EQ(stop.count(), 0);
    control<KButton>("cee", "removeButton")->click();
    EXPECT_EQ(stop.count(), 1);
    EXPECT_TRUE(row->isAllMute()); // an empty row counts as all muted
}

TEST_F(Desk, ResetWalksUpToTheNearestDepthWithElements)
{
    makeDesk(KVirtualUI::RulesMode);
    // moveDown is reached by name through the meta-object. Once both groups are removed, depth 1
    // has nothing left, so the desk walks back to depth 0, which here is empty as well.
    ASSERT_TRUE(QMetaObject::invokeMethod(desk.get(), "moveDown"));
    EXPECT_EQ(desk->depth(), 1);
    ASSERT_TRUE(fx.doc.removeElement("G"));
    ASSERT_TRUE(fx.doc.removeElement("H"));
    EXPECT_EQ(desk->depth(), 0);
    EXPECT_TRUE(desk->currentLevelList().isEmpty());
    EXPECT_EQ(desk->getVolumeUI()->getNbElt(), 0);
}

TEST_F(Desk, DecliningToSaveRestoresTheBackupAndClearsModified)
{
    // The rule starts empty and a single drop marks it modified. Answering No to the one question
    // asked restores the rule's backup, which is empty, clears the modified flag and requests one
    // rule-list update.
    rulesDesk({});
    dropNames({"a"}, 5);
    ASSERT_TRUE(desk->isModified());
    QSignalSpy update(desk.get(), &KSuperUI::needsRuleListUpdate);
    {
        MessageBoxAnswerer answer({QMessageBox::NoRole});
        desk->checkSaveForModidf();
        ASSERT_EQ(answer.texts().size(), 1);
    }
    EXPECT_FALSE(desk->isModified());
    EXPECT_EQ(update.count(), 1);
    EXPECT_TRUE(fx.doc.isElement(ruleR)); // the rule itself stays
    EXPECT_EQ(fx.doc.getGroupEltCount(ruleR), 0);

    // The rule stays open, shown as the restored document has it.
    EXPECT_EQ(desk->currentRule(), ruleR);
    EXPECT_EQ(desk->getVolumeUI()->getNbElt(), 0);
    // This time a Yes answer keeps the drop in the document.
    dropNames({"a"}, 5);
    {
        MessageBoxAnswerer answer({QMessageBox::YesRole});
        desk->checkSaveForModidf();
    }
    EXPECT_EQ(fx.doc.getSubElt(ruleR), QStringList({"a"}));
}

TEST_F(Desk, SwitchingAndRemovingRules)
{
    // Two saved rules are set up: r holding a and s holding c. Switching to r shows its strips,
    // stops c and asks the player to stop once; switching to the rule already open does nothing.
    rulesDesk({"a"});
    desk->saveRule_slot();
    const QString other = KObjFile::RuleGroupPrefix + "s";
    desk->newRule_slot(other, QString());
    dropNames({"c"}, 5);
    desk->saveRule_slot();

    QSignalSpy stop(desk.get(), &KSuperUI::mustStopPlayer);
    desk->switchRule_slot(ruleR);
    EXPECT_EQ(desk->currentRule(), ruleR);
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"a"}));
    EXPECT_FALSE(fx.doc.isPlay("c"));
    EXPECT_EQ(stop.count(), 1);
    desk->switchRule_slot(ruleR); // already open: nothing
    EXPECT_EQ(stop.count(), 1);

    // Removing r deletes both the rule and its equivalence group, leaves the desk with no open
    // rule and unmodified, and does not touch s.
    desk->removeRule_slot(ruleR);
    EXPECT_FALSE(fx.doc.isElement(ruleR));
    EXPECT_FALSE(fx.doc.isElement(KObjFile::equivNameOf(ruleR)));
    EXPECT_TRUE(desk->currentRule().isEmpty());
    EXPECT_FALSE(desk->isModified());
    EXPECT_EQ(fx.doc.getSubElt(other), QStringList({"c"}));
}

TEST_F(Desk, MixDeskMirrorsWhatPlaysAtItsLevel)
{
    // At level 1 the mix desk shows only elements whose status is on, so it starts empty and gains
    // a strip each time a status is turned on.
    makeDesk(KVirtualUI::MixMode);
    desk->setLevel(1);
    EXPECT_EQ(desk->getVolumeUI()->getNbElt(), 0);
    fx.doc.setEltStatus("a", true, false); // a and its group G change status
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"a"}));
    fx.doc.setEltStatus("c", true, false);
    EXPECT_EQ(desk->getVolumeUI()->getNbElt(), 2);

    QSignalSpy changed(desk.get(), &KSuperUI::changedMix);
    // On the mix desk a fader move is written at once and emits changedMix. Its strips have no
    // mode radio buttons and no remove button, and their range sliders are hidden.
    control<KSliderVol>("a", "levelSlider")->setValue(-45);
    EXPECT_EQ(fx.doc.getElementLevel("a"), -45);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(strip("a")->findChild<QRadioButton*>(), nullptr);
    EXPECT_EQ(control<KButton>("a", "removeButton"), nullptr);
    EXPECT_TRUE(control<QSlider>("a", "minSlider")->isHidden());

    fx.doc.setEltStatus("a", false, false);
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), QStringList({"c"}));
}

// The document may keep another level than the one the fader was dragged
// to (its rules move or refuse it) while the user still holds the fader:
// once released, the strip shows the level the document holds.
TEST_F(Desk, ReleasedFaderShowsTheStoredLevel)
{
    // The fader is pressed a third of the way down and dragged 20 pixels, and while it is held the
    // document follows it. Setting -120 on the document during the hold does not move the fader.
    // After release the fader shows the stored -120 and the text reads "-12".
    makeDesk(KVirtualUI::MixMode);
    fx.doc.setEltStatus("a", true, false);
    desk->setLevel(1);
    auto* fader = control<KSliderVol>("a", "levelSlider");
    ASSERT_NE(fader, nullptr);
    const QPoint grip(fader->width() / 2, fader->height() / 3);
    QTest::mousePress(fader, Qt::LeftButton, {}, grip);
    QTest::mouseMove(fader, grip + QPoint(0, 20));
    ASSERT_EQ(fx.doc.getElementLevel("a"), fader->value());
    // The document's answer while held does not move the fader under the pointer...
    fx.doc.setElementLevel("a", -120, NoMixSolver, false);
    EXPECT_NE(fader->value(), -120);
    // ...and shows once it is let go, though the release moved nothing more.
    QTest::mouseRelease(fader, Qt::LeftButton, {}, grip + QPoint(0, 20));
    EXPECT_EQ(fader->value(), fx.doc.getElementLevel("a"));
    EXPECT_EQ(control<QLineEdit>("a", "levelText")->text(), "-12");

    // A refused change by keys or text shows what the document kept too.
    fx.doc.setEltMaxLevel("a", -60);
    editText("a", "levelText", "3");
    EXPECT_EQ(fader->value(), fx.doc.getElementLevel("a"));
}

TEST_F(Desk, MetersGoQuietWhenThePlayerStops)
{
    rulesDesk({"a"});
    // clearMeters drops the strip meters and the master meters to their minimums, whatever they
    // showed before.
    desk->updateSliders({{"a", {-30.0, -40.0}}}, -12.0, -24.0);
    desk->clearMeters();
    for (QSlider* meter : {control<QSlider>("a", "jaugeLeft"), control<QSlider>("a", "jaugeRight"),
                           desk->getMasterMix()->jaugeLeft(), desk->getMasterMix()->jaugeRight()})
        EXPECT_EQ(meter->value(), meter->minimum());
}

// A row taller than its strips draws the strips' background once, not a
// second, empty row of it below them.
TEST_F(Desk, TallRowDrawsOneRowOfStripBackgrounds)
{
    // For each mode a row twice RowHeight tall is rendered into a transparent image and sampled at
    // the middle of the first column. The upper pixel at y 100 must be drawn, and for each of y
    // 40, 100 and 200 the lower half must differ from the upper half, so the strip background is
    // not repeated below.
    for (VolUIMode mode : {KVirtualUI::MixMode, KVirtualUI::RulesMode}) {
        makeDesk(mode);
        KVolumeUI* row = desk->getVolumeUI();
        row->resize(400, KVolumeUI::RowHeight * 2);
        QImage image(row->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        row->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const int x = KVolumeUI::ColumnWidth / 2;
        ASSERT_NE(image.pixel(x, 100), QColor(Qt::transparent).rgba()) << "artwork drawn";
        for (int y : {40, 100, 200})
            EXPECT_NE(image.pixel(x, KVolumeUI::RowHeight + y), image.pixel(x, y))
                << mode << " " << y;
    }
}

// --- The rules list ---------------------------------------------------------

class RulesList : public Desk
{
protected:
    // Fills and confirms the next name dialog; cancels it with an empty name.
    static void answerDialog(const QString& name, const QString& description)
    {
        // The callback runs on the next modal DlgInputUI. An empty name rejects the dialog; any
        // other name fills it in and accepts.
        onModal<DlgInputUI>([name, description](DlgInputUI* dialog) {
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setTexts(name, description);
            dialog->accept();
        });
    }
};

TEST_F(RulesList, ListsRulesSortedByName)
{
    // New rules show only after updateList_slot. Rows are sorted by name, and the members column
    // gives each name followed by two spaces. ruleGroups returns the document group names made by
    // groupName.
    RulesListView list(&fx.doc);
    EXPECT_EQ(list.table()->rowCount(), 0);
    fx.doc.createRuleGroup("zeta", {"a"}, "last");
    fx.doc.createRuleGroup("alpha", {"b", "c"}, "first");
    list.updateList_slot();
    ASSERT_EQ(list.table()->rowCount(), 2);
    EXPECT_EQ(list.table()->item(0, 0)->text(), "alpha");
    EXPECT_EQ(list.table()->item(0, 1)->text(), "b  c  ");
    EXPECT_EQ(list.table()->item(0, 2)->text(), "first");
    EXPECT_EQ(list.ruleGroups().first(), RulesListView::groupName("alpha"));
}

TEST_F(RulesList, ColumnsShowTheirWholeHeadersAndTexts)
{
    RulesListView list(&fx.doc);
    list.resize(900, 300);
    list.show();
    QHeaderView* header = list.table()->horizontalHeader();
    // A text fits when the column is at least as wide as the text drawn in the list's font.
    auto fits = [&](int column, const QString& text) {
        return list.table()->columnWidth(column) >= list.fontMetrics().horizontalAdvance(text);
    };
    for (int column = 0; column < 3; ++column)
        EXPECT_GE(list.table()->columnWidth(column), header->sectionSizeHint(column)) << column;

    fx.doc.createRuleGroup("a rather long rule name", {"a", "b", "c"}, "what it does");
    list.updateList_slot();
    EXPECT_TRUE(fits(0, "a rather long rule name"));
    EXPECT_TRUE(fits(1, list.table()->item(0, 1)->text()));
    EXPECT_TRUE(fits(2, "what it does"));
}

TEST_F(RulesList, TakenNameWarnsAndReopens)
{
    // Rule r already exists. The first dialog answer "r" gives one warning and reopens the dialog;
    // the cancel is registered 300 ms later so that it answers the reopened dialog rather than the
    // first. newRule is never emitted.
    fx.doc.createRuleGroup("r", {"a"}, QString());
    RulesListView list(&fx.doc);
    QSignalSpy created(&list, &RulesListView::newRule);
    MessageBoxAnswerer warnings;
    answerDialog("r", QString());
    QTimer::singleShot(300, [] { answerDialog(QString(), QString()); });
    list.newRule_slot();
    EXPECT_EQ(warnings.texts().size(), 1);
    EXPECT_EQ(created.count(), 0);
    EXPECT_EQ(list.table()->rowCount(), 1);
}

TEST_F(RulesList, DroppedElementsMakeANewRule)
{
    // dropWithoutRule is queued to the list, so processEvents after the drop lets the list ask for
    // a name. The answered dialog creates rule "fresh" from a and c with the given description,
    // and the desk opens it through newRule_slot.
    makeDesk(KVirtualUI::RulesMode);
    RulesListView list(&fx.doc);
    QObject::connect(&list, &RulesListView::newRule, desk.get(), &KSuperUI::newRule_slot);
    QObject::connect(&list, &RulesListView::needsSelectItem, desk.get(), &KSuperUI::selectItem);
    QObject::connect(desk.get(), &KSuperUI::dropWithoutRule, &list,
                     qOverload<const QStringList&>(&RulesListView::newRule_slot),
                     Qt::QueuedConnection);
    desk->resetUI();
    answerDialog("fresh", "dropped");
    dropNames({"a", "c"}, 5);
    QCoreApplication::processEvents();
    const QString group = RulesListView::groupName("fresh");
    EXPECT_EQ(fx.doc.getSubElt(group), QStringList({"a", "c"}));
    EXPECT_EQ(fx.doc.getEltDesc(group), "dropped");
    EXPECT_EQ(desk->currentRule(), group);
    ASSERT_EQ(list.table()->rowCount(), 1);
    EXPECT_EQ(list.table()->item(0, 1)->text(), "a  c  ");
}

TEST_F(RulesList, DeleteAsksFirstAndEditOpensTheCurrentRule)
{
    fx.doc.createRuleGroup("r", {"a"}, QString());
    RulesListView list(&fx.doc);
    QSignalSpy removed(&list, &RulesListView::removeRule);
    QSignalSpy opened(&list, &RulesListView::switchRule);
    // Edit with no current row emits nothing. With row 0 current it emits switchRule with the
    // group name of "r", which is ruleR.
    list.editRule_slot(); // no current row
    EXPECT_EQ(opened.count(), 0);
    list.table()->setCurrentCell(0, 0);
    list.editRule_slot();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].toString(), ruleR);
    {
        // A No answer keeps the rule and its row. A Yes answer emits removeRule with the group
        // name and removes the row.
        MessageBoxAnswerer answer({QMessageBox::NoRole});
        list.removeRule_slot();
    }
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(list.table()->rowCount(), 1);
    {
        MessageBoxAnswerer answer({QMessageBox::YesRole});
        list.removeRule_slot();
    }
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toString(), ruleR);
    EXPECT_EQ(list.table()->rowCount(), 0);
}

} // namespace
