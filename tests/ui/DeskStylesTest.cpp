/*
 * Checks the desk's custom Qt styles and the colour box by building each widget off screen,
 * driving it with values or synthetic events, and reading back pixel metrics, grabbed pixels,
 * accessors and spied signals. The fixture registers a binary resource file once per suite, before
 * any test runs, so styles that load their pictures from it find them. handleLengthOf builds a
 * throwaway slider and option for a style to measure. The colour box tests compare generated cell
 * colours, then the colours chosen by a mouse press and release.
 */
#include "KColorBox.h"
#include "KSlider.h"
#include "KSliderVol.h"
#include "KStyleHandlePicture.h"
#include "KStyleJauge.h"
#include "KStyleLitGroove.h"
#include "KStylePano.h"
#include "KStyleTab.h"
#include "TestFiles.h"

#include <QImage>
#include <QResource>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DeskStyles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Registered once for the whole suite rather than per test; the file name is joined to the
        // directory TestFiles::binDir returns, so the resource must sit there.
        QResource::registerResource(TestFiles::binDir() + QStringLiteral("/QuelmDream.eus"));
    }
};

int handleLengthOf(QStyle* style, Qt::Orientation orientation)
{
    QSlider slider(orientation);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    // initFrom copies state, palette, direction and rect from the widget but not the slider
    // orientation, so it is set here or the style would measure the default axis.
    option.orientation = orientation;
    return style->pixelMetric(QStyle::PM_SliderLength, &option, &slider);
}

TEST_F(DeskStyles, HandleLengthsPerStyle)
{
    KStyleMax max;
    KStylePano pano;
    KStyleSlider fader;
    // The fader style is measured on both axes because it answers differently: 10 vertically, 14
    // horizontally.
    EXPECT_EQ(handleLengthOf(&max, Qt::Vertical), 8);
    EXPECT_EQ(handleLengthOf(&pano, Qt::Horizontal), 2);
    EXPECT_EQ(handleLengthOf(&fader, Qt::Vertical), 10);
    EXPECT_EQ(handleLengthOf(&fader, Qt::Horizontal), 14);
}

TEST_F(DeskStyles, MeterLightsOnlyBelowTheValue)
{
    KStyleJauge style;
    QSlider meter(Qt::Vertical);
    meter.setStyle(&style);
    meter.setRange(0, 100);
    meter.setValue(50);
    // A vertical slider has its minimum at the bottom, so at value 50 of 100 on a 204-pixel-high
    // meter, row 30 samples the upper, unlit half and row 180 the lower, lit half; x = 6 is near
    // the middle of the 14-pixel width.
    meter.resize(14, 204);
    QImage shot = meter.grab().toImage();
    QColor top = shot.pixelColor(6, 30);
    QColor bottom = shot.pixelColor(6, 180);
    EXPECT_NE(top, bottom);
    meter.setValue(100);
    QImage full = meter.grab().toImage();
    EXPECT_EQ(full.pixelColor(6, 180), bottom) << "the lit part stays lit as the value rises";
}

TEST_F(DeskStyles, FadersReadTheHoverOfTheirOwnSliderKind)
{
    KStyleVol volStyle;
    KSliderVol vol(Qt::Vertical, nullptr);
    vol.setStyle(&volStyle);
    vol.resize(24, 200);
    QImage plain = vol.grab().toImage();
    // One enter event serves both sliders; its three points are the local, scene and global
    // positions.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&vol, &enter);
    EXPECT_TRUE(vol.isHovered());
    EXPECT_NE(vol.grab().toImage(), plain) << "the handle lights up under the pointer";

    // This slider is never resized or grabbed; only its hover flag is read, to show the fader
    // style tracks hover on a plain KSlider too.
    KStyleSlider sliderStyle;
    KSlider slider(Qt::Horizontal, nullptr);
    slider.setStyle(&sliderStyle);
    QCoreApplication::sendEvent(&slider, &enter);
    EXPECT_TRUE(slider.isHovered());
}

TEST_F(DeskStyles, TabStyleKnowsOnlyPicturedTabs)
{
    KStyleTab style;
    // Two pictures make tab indices 0 and 1 valid; an index past them leaves the current tab at -1
    // rather than clamping it to the last tab.
    style.setPixmaps({QPixmap(10, 10), QPixmap(10, 10)});
    style.setCurrentTab(1);
    EXPECT_EQ(style.currentTab(), 1);
    style.setCurrentTab(5);
    EXPECT_EQ(style.currentTab(), -1);
}

TEST(ColorBox, WhiteToBlackInTenStepsNeverReachesBlack)
{
    KColorBox box;
    box.resize(200, 20);
    // With ten cells in the default mode, the last cell is expected to be the grey (30, 30, 30),
    // not black.
    EXPECT_EQ(box.colorOfCell(9), QColor(30, 30, 30));
    box.setMode(KColorBox::ThreePhases);
    box.setRangeColors(QColor(0, 0, 0), QColor(90, 90, 90));
    box.setColorNb(9);
    // In ThreePhases mode from black to (90, 90, 90) over nine cells, red climbs first, so by cell
    // 2 red is 60 while green and blue are still 0.
    EXPECT_EQ(box.colorOfCell(2), QColor(60, 0, 0)) << "red rises first";
    EXPECT_EQ(box.colorOfCell(5), QColor(90, 60, 0)) << "then green";
}

TEST(ColorBox, LimitsAndPicking)
{
    KColorBox box;
    box.setSizeProportion(1.5);
    // The proportion is clamped to the range 0 to 1: 1.5 reads back as 1.0 and -1 as 0.0.
    EXPECT_EQ(box.sizeProportion(), 1.0);
    box.setSizeProportion(-1);
    EXPECT_EQ(box.sizeProportion(), 0.0);
    QList<QColor> eight;
    for (int i = 0; i < 8; ++i)
        eight << QColor(i * 30, 0, 0);
    box.setColors(eight);
    box.setColorNb(20);
    // An explicit list of eight colours fixes the count, so setColorNb neither grows it to 20 nor
    // empties it at 0.
    EXPECT_EQ(box.colorCount(), 8);
    box.setColorNb(0);
    EXPECT_EQ(box.colorCount(), 8);

    box.setSizeProportion(0.2);
    box.resize(200, 20);
    QSignalSpy changed(&box, &KColorBox::colorChanged);
    QSignalSpy hided(&box, &KColorBox::hided);
    // Both mouse positions sit one pixel inside cellsRect, so they land on the first and last
    // cells whatever width the 0.2 proportion leaves for the cells.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(box.cellsRect().left() + 1, 10));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(box.getSelectedColor(), eight.first());
    // The press already chose the first colour and emitted colorChanged once; the release over the
    // last cell replaces the choice and emits hided once, so the colour kept is where the button
    // is let go.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(box.cellsRect().right() - 1, 10));
    EXPECT_EQ(box.getSelectedColor(), eight.last());
    EXPECT_EQ(hided.count(), 1);
}

} // namespace
