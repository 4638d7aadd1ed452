// The equaliser panel: band dials and texts, loading, adding bands and the
// response curve.
#include "EqualisationUi.h"
#include "KAuxQT.h"
#include "KEqualization.h"
#include "KEqView.h"
#include "KNumValid.h"
#include "MainEqualsUi.h"

#include <QDial>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

// Shared by every band and panel built below; 20 and 20000 are also the frequency range the
// response view is drawn over.
const int Bounds[] = {20, 100, 1000, 20000};
const int Gains[] = {-12, 12};

TEST(Equaliser, FrequencyTextMovesTheDialAndTellsOnce)
{
    EqualisationUi band(3, Bounds, 1, Gains);
    band.setIdButtons(2);
    QSignalSpy changed(&band, &EqualisationUi::valuesButtonsChanged);
    band.frequencyEdit()->setText("440 Hz");
    // editingFinished is emitted by hand because setText alone does not send it; that signal is
    // what makes the band parse the text.
    Q_EMIT band.frequencyEdit()->editingFinished();
    EXPECT_EQ(band.frequencyDial()->value(), 459);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 2);
    // The signal carries the band id given to setIdButtons and the typed 440 Hz, not a frequency
    // read back from the dial position 459.
    EXPECT_EQ(changed[0][1].toInt(), 440);

    // The other direction: dial positions 333 and 1000 read back as 100 and 20000 Hz, both values
    // from Bounds.
    band.frequencyDial()->setValue(333);
    EXPECT_EQ(band.getFrequency(), 100);
    band.frequencyDial()->setValue(1000);
    EXPECT_EQ(band.getFrequency(), 20000);
}

TEST(Equaliser, TextsValidateNumberAndUnit)
{
    // Each validator takes the unit suffix, then the smallest and largest allowed value.
    KNumValid hertz(" Hz", 20, 20000);
    KNumValid decibels(" dB", -12, 12);
    struct Case {
        KNumValid* validator;
        QString text;
        QValidator::State state;
    } cases[] = {
        {&hertz, "440", QValidator::Invalid},     {&hertz, "440 Hz", QValidator::Acceptable},
        {&hertz, "5 Hz", QValidator::Intermediate}, {&hertz, " Hz", QValidator::Intermediate},
        {&hertz, "x Hz", QValidator::Invalid},     {&decibels, "- dB", QValidator::Intermediate},
        {&decibels, "13 dB", QValidator::Invalid}, {&decibels, "-12 dB", QValidator::Acceptable},
        {&decibels, "-13 dB", QValidator::Intermediate},
    };
    for (Case& c : cases) {
        // validate takes the cursor position by reference, so each case starts from a fresh 0.
        int pos = 0;
        EXPECT_EQ(c.validator->validate(c.text, pos), c.state) << c.text.toStdString();
    }
}

TEST(Equaliser, LoadingRebuildsBandsOnlyWhenTheirNumberChanges)
{
    MainEqualsUi panel(3, Bounds, 1, Gains, 4);
    QSignalSpy changed(&panel, &MainEqualsUi::equalValuesChanged);
    const QMap<int, double> four{{20, 0.0}, {100, 1.0}, {1000, -2.4}, {20000, 3.5}};
    panel.openEqualisationButtons(four);
    const QList<EqualisationUi*> first = panel.bands();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[2]->getAmplitude(), -2);
    // Gains are kept as whole dB: -2.4 reads back as -2 and 3.5 as 4.
    EXPECT_EQ(first[3]->getAmplitude(), 4);

    panel.openEqualisationButtons({{30, 0.0}, {200, 0.0}, {2000, 0.0}, {12000, -1.0}});
    // With the same count of bands the band objects are reused and updated in place, and loading
    // emits no equalValuesChanged.
    EXPECT_EQ(panel.bands(), first);
    EXPECT_EQ(first[3]->getFrequency(), 12000);
    EXPECT_EQ(changed.count(), 0);

    const QPixmap before = panel.viewLabel()->pixmap();
    panel.openEqualisationButtons({});
    EXPECT_TRUE(panel.bands().isEmpty());
    // An empty map removes every band, but the picture keeps its cache key, so the last response
    // stays on screen instead of being cleared.
    EXPECT_EQ(panel.viewLabel()->pixmap().cacheKey(), before.cacheKey());
}

TEST(Equaliser, AddingBandsStopsAtEight)
{
    MainEqualsUi panel(3, Bounds, 1, Gains, 4);
    panel.openEqualisationButtons({{20, 0.0}, {100, 0.0}, {1000, 0.0}, {20000, 0.0}});
    for (int i = 0; i < 6; ++i)
        QMetaObject::invokeMethod(&panel, "addEqualisationButtons");
    ASSERT_EQ(panel.bands().size(), MainEqualsUi::MaxBands);
    QList<int> frequencies;
    for (EqualisationUi* band : panel.bands())
        frequencies << band->getFrequency();
    // New bands are inserted in frequency order, one of them at 14000 Hz.
    EXPECT_TRUE(std::is_sorted(frequencies.begin(), frequencies.end()));
    EXPECT_TRUE(frequencies.contains(14000));
    EXPECT_EQ(panel.getEqualisationValues().size(), 7); // two bands at 20000
}

TEST(Equaliser, FullGainsAreDrawnOnTheOuterRows)
{
    const QSize size(482, 236);
    const QImage top = KEqView::getPixmapView({{1000, 12.0}}, size, 20.0, 20000.0).toImage();
    const QImage bottom = KEqView::getPixmapView({{1000, -12.0}}, size, 20.0, 20000.0).toImage();
    // A full +12 dB gain must reach the top row and -12 dB the bottom row of the 482 by 236
    // picture.
    EXPECT_EQ(QColor(top.pixel(240, 0)), KEqView::EqColor);
    EXPECT_EQ(QColor(bottom.pixel(240, size.height() - 1)), KEqView::EqColor);
    // With no points there is nothing to draw, so a null pixmap is returned.
    EXPECT_TRUE(KEqView::getPixmapView(QMap<int, double>{}, size, 20.0, 20000.0).isNull());
}

// The curve drawn is the one the mix is filtered with: at the filter's bins
// the line passes within a pixel of the bin's gain, the dips of the
// interpolation between sparse points included (a lone +12 dB at 20 kHz over
// flat bands bends the curve about 2 dB under 0 dB near 600 Hz).
TEST(Equaliser, TheDrawnCurveIsTheFiltersResponse)
{
    const QSize size(482, 236);
    const QMap<int, double> bands{{20, 0.0}, {100, 0.0}, {1000, 0.0}, {20000, 12.0}};
    const QImage view = KEqView::getPixmapView(bands, size, 20.0, 20000.0).toImage();

    QList<double> freq, ampl;
    for (auto it = bands.cbegin(); it != bands.cend(); ++it) {
        freq << it.key();
        // The reference filter takes linear amplitudes, so each dB gain is converted before
        // newEqualizationFrom.
        ampl << KAuxQT::decibelToDouble(it.value());
    }
    KEqualization* eq = newEqualizationFrom(freq.constData(), ampl.constData(), int(freq.size()));
    KEqFilter* filter = newEqFilter(eq, 1024, 44100.0);
    ASSERT_TRUE(filter);
    double deepest = 0.0;
    for (double wanted : {60.0, 300.0, 630.0, 2000.0, 8000.0, 16000.0}) {
        // Adding 0.5 before truncation rounds each wanted frequency to the nearest bin; the bin's
        // own frequency, not the wanted one, then picks the column.
        const int bin = int(wanted / filter->binWidth + 0.5);
        const double hertz = getEqFreq(filter->curve, bin);
        const double dB = KAuxQT::doubleToDecibel(getEqAmpl(filter->curve, bin));
        deepest = std::min(deepest, dB);
        const int x = KEqView::frequencyColumn(hertz, size.width(), 20.0, 20000.0);
        // The row is clamped into the picture, and the curve colour may appear on that row or one
        // row either side, allowing a pixel of rounding.
        const int row = std::clamp(KEqView::gainRow(dB, size.height()), 0, size.height() - 1);
        bool drawn = false;
        for (int y = std::max(0, row - 1); y <= std::min(size.height() - 1, row + 1); ++y)
            drawn = drawn || QColor(view.pixel(x, y)) == KEqView::EqColor;
        EXPECT_TRUE(drawn) << hertz << " Hz, " << dB << " dB, row " << row;
    }
    // deepest starts at 0 dB and keeps the lowest sampled gain, which must dip below -1.5 dB for
    // the check to see the interpolation's dip.
    EXPECT_LT(deepest, -1.5);
    // Freed in reverse order of creation: the filter before the equalization it was built from.
    freeEqFilter(&filter);
    freeEqualization(&eq);
}

// The axis captions are written on the curve, whole: each lies inside the
// view, apart from the others, and its text shows in the picture.
TEST(Equaliser, AxisCaptionsAreWholeOverTheCurve)
{
    MainEqualsUi panel(3, Bounds, 1, Gains, 4);
    panel.openEqualisationButtons({{100, -3.0}, {800, 0.0}, {2000, 2.0}, {12000, 12.0}});
    const QImage view = panel.viewLabel()->pixmap().toImage();
    const QFontMetrics metrics(panel.axisFont());
    const QList<MainEqualsUi::AxisLabel> labels = panel.axisLabels();
    QStringList texts;
    for (const MainEqualsUi::AxisLabel& label : labels)
        texts << label.text;
    // Five gain captions from +12 to -12 dB in 6 dB steps, then eight frequency captions from 50
    // Hz to 10 kHz, in exactly this order.
    EXPECT_EQ(texts, (QStringList{"+12 dB", "+6 dB", "0 dB", "-6 dB", "-12 dB", "50", "100", "200",
                                  "500", "1k", "2k", "5k", "10k"}));
    for (int i = 0; i < labels.size(); ++i) {
        const MainEqualsUi::AxisLabel& label = labels[i];
        EXPECT_TRUE(view.rect().contains(label.box)) << label.text.toStdString();
        EXPECT_GE(label.box.width(), metrics.horizontalAdvance(label.text))
            << label.text.toStdString();
        // Starting j at i + 1 compares each pair of boxes once.
        for (int j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(label.box.intersects(labels[j].box))
                << label.text.toStdString() << " / " << labels[j].text.toStdString();
        // Caption pixels: a grey lighter than the grid's (the curve and its
        // dots are coloured).
        int written = 0;
        for (int x = label.box.left(); x <= label.box.right(); ++x)
            for (int y = label.box.top(); y <= label.box.bottom(); ++y) {
                const QColor c = view.pixelColor(x, y);
                // A pixel counts as caption text when its three channels are within 16 of each
                // other and green is above 0x70; more than three such pixels show the text was
                // drawn.
                if (std::abs(c.red() - c.green()) < 16 && std::abs(c.green() - c.blue()) < 16 &&
                    c.green() > 0x70)
                    ++written;
            }
        EXPECT_GT(written, 3) << label.text.toStdString();
    }
}

} // namespace
