// Peak overviews on screen: behind the track player's bar, behind the mix
// player's slider and at the end of the library's track rows, filled in
// once the overview store has made them in the background.
#include "FacadeFixture.h"
#include "KDragTrackList.h"
#include "KOverviewDelegate.h"
#include "KOverviewStore.h"
#include "KWaveStrip.h"
#include "MiniPlayerUI.h"
#include "TrackPlayer.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace
{

class Waveforms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Overviews are cached in the fixture's folder, so each test makes them afresh.
        KOverviewStore::instance()->setCacheFolder(QString::fromStdString(fx.folder.file("cache")));
    }

    // A mono track: one second of a loud tone, then one second of silence.
    QString loudThenSilent(const QString& name)
    {
        Tone tone;
        tone.channels = 1;
        // Two seconds of frames; only the first half is filled with the tone, and the second half
        // keeps the zeros the vector starts with.
        tone.frames = 2 * 44100;
        tone.amplitude = 0.8;
        std::vector<float> samples(static_cast<size_t>(tone.frames));
        for (long i = 0; i < tone.frames / 2; ++i)
            samples[static_cast<size_t>(i)] = static_cast<float>(toneSample(tone, i, 0));
        const std::string path = fx.folder.file(name.toStdString() + ".wav");
        SF_INFO info{};
        info.samplerate = tone.rate;
        info.channels = 1;
        // Float samples keep the amplitude of 0.8 exactly, so the loud half draws at a known
        // height.
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        sf_writef_float(file, samples.data(), tone.frames);
        sf_close(file);
        return fx.doc.addTrack(QString::fromStdString(path), name);
    }

    // Overviews are made in the background, so this polls for up to 20 seconds until one exists
    // for the path; false means it never came.
    static bool overviewReady(const QString& path)
    {
        return QTest::qWaitFor([&] { return !KOverviewStore::instance()->overview(path).isNull(); },
                               20000);
    }

    // Painted height, in pixels, of each column of the strip drawn on black.
    static std::vector<int> columnHeights(QWidget* strip)
    {
        QImage image(strip->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        strip->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        std::vector<int> heights(static_cast<size_t>(image.width()), 0);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    ++heights[static_cast<size_t>(x)];
        return heights;
    }

    FacadeFixture fx;
};

TEST_F(Waveforms, TheTrackPlayerDrawsTheTrackBehindItsBar)
{
    TrackPlayer player(&fx.doc, nullptr);
    const QString name = loudThenSilent(QStringLiteral("half"));
    ASSERT_FALSE(name.isEmpty());
    player.setTrackName(name);
    ASSERT_TRUE(overviewReady(fx.doc.getTrackPath(name)));

    KWaveStrip* strip = player.waveStrip();
    EXPECT_DOUBLE_EQ(strip->lengthSeconds(), 2.0);
    const std::vector<int> heights = columnHeights(strip);
    const int width = static_cast<int>(heights.size());
    // Two columns are skipped at each edge and around the middle, where the loud half ends and
    // rounding can blur the boundary.
    for (int x = 2; x < width / 2 - 2; ++x)
        EXPECT_GE(heights[static_cast<size_t>(x)], strip->height() * 7 / 10) << "column " << x;
    for (int x = width / 2 + 2; x < width; ++x)
        EXPECT_LE(heights[static_cast<size_t>(x)], 2) << "column " << x;

    // Another track with no audio file: nothing is drawn.
    player.setTrackName(QStringLiteral("nothing"));
    for (int height : columnHeights(strip))
        EXPECT_EQ(height, 0);
}

TEST_F(Waveforms, TheMixPlayerSumsTheTracksItPlays)
{
    const QString a = loudThenSilent(QStringLiteral("a"));
    const QString b = loudThenSilent(QStringLiteral("b"));
    fx.group(QStringLiteral("G"), {a, b});
    MiniPlayerUI bar(&fx.doc);
    fx.doc.setEltStatus(a, true, false);
    ASSERT_TRUE(overviewReady(fx.doc.getTrackPath(a)));
    ASSERT_TRUE(overviewReady(fx.doc.getTrackPath(b)));

    // One layer is drawn for each track the mix plays, so the strip's layers must follow what the
    // document plays.
    auto layerCount = [&] { return bar.waveStrip()->layers().size(); };
    EXPECT_EQ(layerCount(), fx.doc.getPlayedTracks().size());
    ASSERT_GE(layerCount(), 1);
    const std::vector<int> heights = columnHeights(bar.waveStrip());
    // The column a quarter of the way along lies in the loud first second of each track.
    EXPECT_GE(heights[heights.size() / 4], bar.waveStrip()->height() / 2);

    // With no track played, every layer goes.
    fx.doc.setEltsStatus(false, false);
    EXPECT_EQ(layerCount(), 0);
}

TEST_F(Waveforms, LibraryRowsShowTheirOverviewOnceMade)
{
    KDragTrackList list(&fx.doc);
    KOverviewDelegate::install(&list);
    list.resize(400, 200);
    list.show();
    const QString name = loudThenSilent(QStringLiteral("row"));
    list.synchronize();
    ASSERT_EQ(list.count(), 1);
    const QRect row = list.visualItemRect(list.item(0));
    const QRect area = KOverviewDelegate::overviewRect(row);
    ASSERT_FALSE(area.isEmpty());

    auto drawn = [&] {
        const QImage image = list.viewport()->grab().toImage();
        int coloured = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as part of the overview when its blue exceeds its red by more
                // than 40.
                coloured += c.blue() > c.red() + 40;
            }
        return coloured;
    };
    // Counts what is drawn before the overview exists, so only the pixels added once it is ready
    // count.
    const int before = drawn();
    ASSERT_TRUE(overviewReady(fx.doc.getTrackPath(name)));
    // Lets the list repaint the row with the finished overview before it is grabbed again.
    QCoreApplication::processEvents();
    // The newly drawn pixels must outnumber a quarter of the area's width.
    EXPECT_GT(drawn(), before + area.width() / 4);
}

} // namespace
