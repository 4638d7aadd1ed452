/*
 * Exercises the kit's custom controls with simulated mouse events and direct slot calls. The
 * controls are buttons whose clicks a function or an object can veto, the time slider that holds
 * back program values while pressed, the volume slider, the scrolling text box, the link label and
 * the mix table. Results come from each control's accessors and from signal spy counts.
 */
#include "KButton.h"
#include "KIsActiveFuncClass.h"
#include "KSliderTime.h"
#include "KSliderVol.h"
#include "KTableWidget.h"
#include "KTextBox.h"
#include "KUrlLabel.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Given to setActiveFunc, it rejects every click.
bool refuse()
{
    return false;
}

class Veto : public KIsActiveFuncClass
{
public:
    // The object form of the veto; the test flips active between clicks.
    bool isActive() override { return active; }
    bool active = true;
};

// Both vetoed clicks leave the button unchecked and never emit isClicked. Each still emits
// stateChanged, and the last one reports false.
TEST(Button, VetoedClicksNeverStayChecked)
{
    KButton button(nullptr, true);
    button.setCheckable(true);
    button.resize(40, 20);
    button.setActiveFunc(refuse);
    QSignalSpy clicked(&button, &KButton::isClicked);
    QSignalSpy state(&button, &KButton::stateChanged);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(clicked.count(), 0);
    ASSERT_EQ(state.count(), 2);
    EXPECT_FALSE(state.at(1).at(0).toBool());
}

TEST(Button, ActiveObjectAllowsClicksAndTriggersTheAction)
{
    KButton button(nullptr, false);
    button.setCheckable(true);
    button.resize(40, 20);
    Veto veto;
    button.setActiveObject(&veto);
    QAction action(nullptr);
    QSignalSpy triggered(&action, &QAction::triggered);
    // The action is set and then cleared, yet the allowed click still triggers it once. The vetoed
    // second click neither checks the button nor triggers the action again.
    button.setAction(&action);
    button.setAction(nullptr);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(triggered.count(), 1);
    veto.active = false;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(triggered.count(), 1);
}

TEST(Button, BlinksOnlyOnceAnimationIsAllowed)
{
    KButton button(nullptr, false);
    button.setState(true);
    // loop() is called by hand here, so the blink shows even without animation.
    button.loop(); // what the blink timer calls when connected
    EXPECT_GT(button.blinkOpacity(), 0.0);
    KButton still(nullptr, false);
    // Without setActiveAnim no timer drives the blink, so the opacity stays 0 after 250 ms. Once
    // it is set, the opacity must rise within 2 s.
    QTest::qWait(250);
    EXPECT_EQ(still.blinkOpacity(), 0.0) << "not animated: the timer does not drive it";
    still.setActiveAnim();
    EXPECT_TRUE(QTest::qWaitFor([&still] { return still.blinkOpacity() > 0.0; }, 2000));
}

TEST(Button, MenuButtonsAreMomentary)
{
    KButton button(nullptr, true);
    // The name helpButton makes this a menu button: the click is reported, but the button does not
    // stay checked.
    button.setObjectName(QStringLiteral("helpButton"));
    button.setCheckable(true);
    button.resize(40, 20);
    QSignalSpy clicked(&button, &KButton::isClicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button.isChecked());
    EXPECT_TRUE(button.pointerOutside());
}

TEST(SliderTime, ProgramValuesWaitForTheReleaseWhichReportsThePointer)
{
    KSliderTime slider(Qt::Horizontal, nullptr);
    slider.setRange(0, 1000);
    slider.resize(200, 20);
    QSignalSpy released(&slider, &KSliderTime::valueChangedOnRelease);
    QSignalSpy pressed(&slider, &KSliderTime::pressed);
    // Range 0 to 1000 over 200 px. Releasing at x = 50 gives 50 / 200 = 0.25, reported and applied
    // as 250. The 700 set during the press is dropped, and a later setValue applies at once.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(slider.value(), 0) << "a press alone does not jump";
    slider.setValue(700);
    EXPECT_EQ(slider.value(), 0) << "the program's value waits while the pointer holds it";
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(50, 10));
    ASSERT_EQ(released.count(), 1);
    EXPECT_DOUBLE_EQ(released.at(0).at(0).toDouble(), 0.25);
    EXPECT_EQ(slider.value(), 250);
    EXPECT_FALSE(pressed.isEmpty());
    slider.setValue(700);
    EXPECT_EQ(slider.value(), 700);
}

TEST(SliderVol, JumpsToThePointerFromTheBottom)
{
    KSliderVol slider(Qt::Vertical, nullptr);
    // The range spans 300 over a 300 px height. Releasing at y = 75 lies 0.75 of the way up from
    // the bottom, giving -240 + 225 = -15. The press alone does not count as a move.
    slider.setRange(-240, 60);
    slider.resize(20, 300);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(10, 100));
    EXPECT_FALSE(slider.isMoved());
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(10, 75));
    EXPECT_EQ(slider.value(), -240 + static_cast<int>(300 * 0.75));
}

TEST(TextBox, OnlyTooLongTextsScroll)
{
    // In a 120 px box "Drums" fits and does not scroll, but 60 W's do. Each timeout moves the text
    // by one step while the width stays fixed.
    KTextBox box(120, QStringLiteral("Drums"));
    EXPECT_FALSE(box.isScrolling());
    EXPECT_EQ(box.toolTip(), QStringLiteral("Drums"));
    QSignalSpy changed(&box, &KTextBox::textChanged);
    box.setText(QString(60, QLatin1Char('W')));
    EXPECT_TRUE(box.isScrolling());
    EXPECT_EQ(changed.count(), 1);
    box.timeout_slot();
    box.timeout_slot();
    EXPECT_EQ(box.offset(), 2);
    EXPECT_EQ(box.width(), 120);
}

TEST(UrlLabel, PressSendsItsHiddenText)
{
    KUrlLabel label(QStringLiteral("Site"), QStringLiteral("https://example.invalid/"), nullptr);
    QSignalSpy spy(&label, qOverload<QString>(&KUrlLabel::labelClicked));
    QTest::mousePress(&label, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("https://example.invalid/"));
}

TEST(TableWidget, HeaderRowSelectsTheFirstMix)
{
    KTableWidget table;
    QSignalSpy clicked(&table, &KTableWidget::clicked);
    // The header row text goes through tr. Mix rows are shown indented by five spaces, but a click
    // reports the bare name, and initTable() empties the table.
    table.addMyItem(KTableWidget::tr(" Users Qlmix "), QColor(0, 0, 153));
    table.addMyItem(QStringLiteral("Verse"), QColor(255, 255, 255));
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(1, 0)->text(), QStringLiteral("     Verse"));
    table.itemClick_slot(table.item(1, 0));
    EXPECT_EQ(clicked.last().at(0).toString(), QStringLiteral("Verse"));
    table.initTable();
    EXPECT_EQ(table.rowCount(), 0);
}

} // namespace
