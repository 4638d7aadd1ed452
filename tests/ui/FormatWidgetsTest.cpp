/*
 * Checks the two format-option widgets: the sound-file widget lists the subtypes of one container
 * format, and the MPEG widget lists bit rates. Each test builds a widget, reaches its inner combo
 * box, may change the selection, then reads back the option code, extensions and display names.
 * The parameterised table lets one test body cover several formats, including one the widget does
 * not know.
 */
#include "WdgFmtMpg.h"
#include "WdgFmtSndFile.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Both widgets keep their choices in a child combo box named "comboBox". findChild returns null
// when no such child exists, so callers assert on the result before using it.
QComboBox* comboOf(QWidget* widget)
{
    return widget->findChild<QComboBox*>(QStringLiteral("comboBox"));
}

// One table row: the format given to the constructor, the row to pick, the expected item count,
// the expected option code and the expected extensions.
struct SndFileCase {
    KAudioFmt format;
    int chosenIndex; // -1 keeps the preselection
    int entries;
    int value;
    QStringList extensions;
};

class SndFileWidgetTest : public ::testing::TestWithParam<SndFileCase> {};

TEST_P(SndFileWidgetTest, OffersSubtypesAndReturnsTheFullCode)
{
    const SndFileCase& c = GetParam();
    WdgFmtSndFile widget(c.format, nullptr);
    QComboBox* combo = comboOf(&widget);
    ASSERT_NE(combo, nullptr);
    // A negative index skips the selection, so the widget's own preselection is what gets checked.
    if (c.chosenIndex >= 0)
        combo->setCurrentIndex(c.chosenIndex);

    EXPECT_EQ(combo->count(), c.entries);
    EXPECT_EQ(widget.getOptionValue(), c.value);
    EXPECT_EQ(widget.getExtensions(), c.extensions);
}

// The expected codes keep the format's upper bits and change only the lower ones with the chosen
// row. For example, 0x010000 gives 0x010002 when left alone and 0x010003 with row 2 picked. An
// unknown format gives no rows, a code of -1 and no extensions.
INSTANTIATE_TEST_SUITE_P(
    Formats, SndFileWidgetTest,
    ::testing::Values(
        SndFileCase{0x010000, -1, 5, 0x010002, {"wav", "wave"}},
        SndFileCase{0x010000, 2, 5, 0x010003, {"wav", "wave"}},
        SndFileCase{0x020000, 4, 5, 0x020006, {"aiff", "aif"}},
        SndFileCase{0x170000, -1, 3, 0x170002, {"flac"}},
        SndFileCase{WdgFmtSndFile::MobilProfil, -1, 3, 0x020012, {}},
        SndFileCase{WdgFmtSndFile::MobilProfil, 2, 3, 0x020011, {}},
        SndFileCase{0x040000, -1, 5, 0x040002, {}},
        // A format outside the table offers nothing.
        SndFileCase{0x080000, -1, 0, -1, {}}));

TEST(SndFileWidget, NamesFollowTheFormat)
{
    WdgFmtSndFile wav(0x010000, nullptr);
    WdgFmtSndFile mobile(WdgFmtSndFile::MobilProfil, nullptr);
    WdgFmtSndFile raw(0x040000, nullptr);

    EXPECT_EQ(wav.getFormatName(), QStringLiteral("WAVE"));
    EXPECT_EQ(comboOf(&wav)->currentText(), QStringLiteral("Entier signé 16 bits"));
    EXPECT_EQ(comboOf(&mobile)->itemText(2), QStringLiteral("Codage A-Law"));
    // Without a catalogue installed the French source texts show.
    EXPECT_EQ(mobile.getFormatName(), QStringLiteral("Compression Mobile"));
    EXPECT_EQ(raw.getFormatName(), QStringLiteral("Non compressé"));
    EXPECT_EQ(wav.getOptionName(), QStringLiteral("Taille des échantillons"));
}

TEST(MpgWidget, OffersBitRatesFrom64Kbps)
{
    QWidget parent;
    // The font is set on the parent only, so the pointSize check at the end shows that the widget
    // takes its parent's font.
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    parent.setFont(font);
    WdgFmtMpg widget(&parent);
    QComboBox* combo = comboOf(&widget);
    ASSERT_NE(combo, nullptr);

    EXPECT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->itemText(6), QStringLiteral("320 kbps"));
    // The first rate is preselected. Picking row 2 changes only the low part of the code, from
    // 0x520040 to 0x520080.
    EXPECT_EQ(widget.getOptionValue(), 0x520040);
    combo->setCurrentIndex(2);
    EXPECT_EQ(widget.getOptionValue(), 0x520080);
    EXPECT_EQ(widget.getFormatName(), QStringLiteral("MP3"));
    EXPECT_EQ(widget.getExtensions(), QStringList{QStringLiteral("mp3")});
    EXPECT_EQ(widget.font().pointSize(), 13);
}

} // namespace
