// The project properties panel: its band-link validator, the fields it
// exchanges, the free properties table, and the copy to and from the
// document's media information.
#include "DlgInputUI.h"
#include "KBandLinkValid.h"
#include "KCButton.h"
#include "KCtrlFile.h"
#include "MessageBoxAnswerer.h"
#include "ModalDriver.h"
#include "ProjectPropUI.h"
#include "TestFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QResource>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString site = QStringLiteral("https://www.quelmmusic.com/");

struct LinkCase {
    const char* input;
    QValidator::State expected;
};

TEST(BandLinkValidator, AcceptsOnlyAddressesBelowOneOfTheSiteBases)
{
    const LinkCase cases[] = {
        {"", QValidator::Intermediate},
        {"https://www.quel", QValidator::Intermediate},
        {"https://quelmmusic.c", QValidator::Intermediate},
        {"www.quelm", QValidator::Intermediate},
        // A base alone is not yet an address.
        {"https://www.quelmmusic.com/", QValidator::Intermediate},
        {"https://quelmmusic.com/", QValidator::Intermediate},
        {"www.quelmmusic.com/", QValidator::Intermediate},
        {"https://www.quelmmusic.com/b", QValidator::Acceptable},
        {"https://quelmmusic.com/band/x", QValidator::Acceptable},
        {"www.quelmmusic.com/band", QValidator::Acceptable},
        {"quelmmusic.com/band", QValidator::Invalid},
        {"https://www.other.com/band", QValidator::Invalid},
        {"ftp", QValidator::Invalid},
        {"https://www.quelmmusic.comX", QValidator::Invalid},
    };
    // One validator is reused for every case, so validate() must keep no state between calls.
    KBandLinkValid validator;
    for (const LinkCase& c : cases) {
        QString input = QString::fromUtf8(c.input);
        // Putting the cursor at the end makes the whole text count when it is matched against the
        // bases.
        int pos = static_cast<int>(input.size());
        // Streaming the input into the failure message names the case that failed.
        EXPECT_EQ(validator.validate(input, pos), c.expected) << c.input;
    }
    // The cursor decides how much of the text must be a base: typing inside
    // the base of a full address is refused.
    QString input = QStringLiteral("https://wXww.quelmmusic.com/band");
    int pos = 10;
    EXPECT_EQ(validator.validate(input, pos), QValidator::Invalid);
    EXPECT_EQ(KBandLinkValid::prefixes(),
              QStringList({"https://www.quelmmusic.com/", "https://quelmmusic.com/",
                           "www.quelmmusic.com/"}));
}

// gtest builds a new fixture for each test, so every test starts with a fresh panel. Widgets are
// reached by object name.
class ProjectProperties : public ::testing::Test
{
protected:
    // The resource file is registered once for the whole suite, before the first test constructs
    // its panel.
    static void SetUpTestSuite()
    {
        QResource::registerResource(TestFiles::binDir() + "/QuelmDream.eus");
    }

    template <typename T>
    T* child(const char* name)
    {
        // findChild searches the panel's whole tree by both name and type. When nothing matches,
        // the EXPECT records a failure that carries the name, but the test goes on and gets null
        // back.
        T* found = panel.findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QLineEdit* bandLink() { return child<QLineEdit>("bandLinkLineEdit"); }
    QPushButton* checkButton() { return child<QPushButton>("checkButton"); }
    QTableWidget* table() { return child<QTableWidget>("tableWidget"); }

    // A value in every field; the style is none of the combo box's items.
    static inline const QList<std::pair<EMediaSong, QString>> filled = {
        {MediaTitle, "Night"},           {MediaAuthor, "Me"},
        {MediaAlbum, "First"},           {MediaCopyright, "(c) me"},
        {MediaStyle, "Ambient"},         {MediaYear, "1977"},
        {MediaBandLink, site + "band"},  {MediaITunesLink, "https://store/x"},
    };
    // Every field goes through setDefineInfo. The style "Ambient" is not a combo item, so the
    // combo box must accept free text.
    void fillEveryField()
    {
        for (const auto& [field, value] : filled)
            panel.setDefineInfo(field, value);
    }

    // Adds a free property through the Add button and the input dialog.
    void addThroughDialog(const QString& name, const QString& value)
    {
        // The handler is armed before the click because the click opens the dialog modally and
        // blocks until it closes. The handler fills in the dialog and confirms it.
        onModal<DlgInputUI>([&](DlgInputUI* dialog) {
            dialog->setTexts(name, value);
            dialog->okAction();
        });
        QTest::mouseClick(child<QPushButton>("AddProp_Button"), Qt::LeftButton);
    }

    ProjectPropUI panel;
};

TEST_F(ProjectProperties, TypingABandLinkEnablesTheCheckOnlyOnceAnAddressFollowsTheBase)
{
    bandLink()->setFocus();
    // keyClicks types one character at a time, so the validator judges every prefix of the site as
    // it grows.
    QTest::keyClicks(bandLink(), site);
    EXPECT_EQ(bandLink()->text(), site);
    EXPECT_FALSE(checkButton()->isEnabled());
    // A bare base is only Intermediate, so the field shows the text but no link is stored. The
    // getter returns a null string, not an empty one.
    EXPECT_TRUE(panel.getDefineInfo(MediaBandLink).isNull());

    // One character after the base makes the text Acceptable, which enables the check and stores
    // the link.
    QTest::keyClick(bandLink(), Qt::Key_B);
    EXPECT_TRUE(checkButton()->isEnabled());
    EXPECT_EQ(panel.getDefineInfo(MediaBandLink), site + "b");

    // Text that starts no base is refused by the field.
    bandLink()->clear();
    // Each keystroke is refused because the text it would make begins no base, so the field stays
    // empty.
    QTest::keyClicks(bandLink(), "ftp");
    EXPECT_EQ(bandLink()->text(), "");
}

TEST_F(ProjectProperties, TheStoreLinkCheckWaitsForAnAddress)
{
    QPushButton* checkLink = child<QPushButton>("checkLink");
    EXPECT_FALSE(checkLink->isEnabled());
    // The store link's check button follows the text: it is enabled once the text is non-blank and
    // disabled again when only spaces remain.
    panel.setDefineInfo(MediaITunesLink, "https://store/x");
    EXPECT_TRUE(checkLink->isEnabled());
    child<QLineEdit>("iTunesLink")->setText("  ");
    EXPECT_FALSE(checkLink->isEnabled());
}

TEST_F(ProjectProperties, FieldsExchangeTheirTextsWithinTheirLimits)
{
    fillEveryField();
    for (const auto& [field, value] : filled)
        EXPECT_EQ(panel.getDefineInfo(field), value) << field;
    EXPECT_EQ(child<QComboBox>("styleComboBox")->currentText(), "Ambient");

    // Years are clamped to 1900..2100. 1800 becomes 1900, 2500 becomes 2100, and 0 also becomes
    // 1900.
    for (auto [given, kept] : {std::pair{"1999", "1999"}, std::pair{"1800", "1900"},
                               std::pair{"2500", "2100"}, std::pair{"0", "1900"}}) {
        panel.setDefineInfo(MediaYear, given);
        EXPECT_EQ(panel.getDefineInfo(MediaYear), kept) << given;
    }
    // Values outside the enumeration are ignored.
    panel.setDefineInfo(static_cast<EMediaSong>(42), "x");
    EXPECT_TRUE(panel.getDefineInfo(static_cast<EMediaSong>(42)).isNull());
}

TEST_F(ProjectProperties, FreePropertiesStaySortedByNameUntilAModification)
{
    EXPECT_FALSE(child<QPushButton>("modifyButton")->isEnabled());
    // The rows are added in the order b, then a. Each add re-sorts the table by name, and the
    // values move with their labels.
    addThroughDialog("b", "2");
    addThroughDialog("a", "1");
    EXPECT_EQ(panel.getUserLabels(), QStringList({"a", "b"}));
    EXPECT_EQ(panel.getUserValues(), QStringList({"1", "2"}));
    EXPECT_TRUE(child<QPushButton>("modifyButton")->isEnabled());

    // Renaming a to z leaves the row where it is...
    table()->setCurrentCell(0, 0);
    onModal<DlgInputUI>([](DlgInputUI* dialog) {
        EXPECT_EQ(dialog->getTexts(), QStringList({"a", "1"}));
        dialog->setTexts("z", "26");
        dialog->okAction();
    });
    QTest::mouseClick(child<QPushButton>("modifyButton"), Qt::LeftButton);
    EXPECT_EQ(panel.getUserLabels(), QStringList({"z", "b"}));

    // ...until the next add; a cancelled add changes nothing.
    onModal<DlgInputUI>([](DlgInputUI* dialog) { dialog->cancelAction(); });
    QTest::mouseClick(child<QPushButton>("AddProp_Button"), Qt::LeftButton);
    EXPECT_EQ(panel.getUserLabels(), QStringList({"z", "b"}));
    // setUserValue adds the row without any dialog and re-sorts as well, which moves "z" to the
    // end.
    panel.setUserValue("c", "3");
    EXPECT_EQ(panel.getUserLabels(), QStringList({"b", "c", "z"}));
    EXPECT_EQ(panel.getUserValues(), QStringList({"2", "3", "26"}));

    for (int k = 0; k < 3; ++k) {
        // Deleting row 0 three times empties the table. With no rows left, both Modify and Delete
        // are disabled.
        table()->setCurrentCell(0, 0);
        QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    }
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>("modifyButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("deleteButton")->isEnabled());
}

TEST_F(ProjectProperties, InitEmptiesEveryField)
{
    fillEveryField();
    panel.setUserValue("k", "v");

    // init() clears every field and the table, but it resets the year to 2008 rather than leaving
    // it empty.
    panel.init();

    for (EMediaSong field : {MediaAlbum, MediaTitle, MediaAuthor, MediaCopyright, MediaStyle,
                             MediaITunesLink})
        EXPECT_EQ(panel.getDefineInfo(field), "") << field;
    // The band link is read from the line edit because its getter may return a null string.
    EXPECT_EQ(bandLink()->text(), "");
    EXPECT_EQ(panel.getDefineInfo(MediaYear), "2008");
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_FALSE(checkButton()->isEnabled());
    EXPECT_FALSE(child<QPushButton>("deleteButton")->isEnabled());
}

TEST_F(ProjectProperties, SaveAndLoadCarryEveryFieldThroughTheDocument)
{
    KCtrlFile doc;
    fillEveryField();
    panel.setUserValue("Label", "Home");
    // The save replaces the document's free entries with the panel's own, so this entry that was
    // there beforehand comes out empty.
    doc.setMediaInfo("Stale", "dropped by the save");
    ASSERT_TRUE(panel.saveMediaSong(&doc));
    EXPECT_EQ(doc.getMediaInfo(ProjectPropUI::BandLinkKey), site + "band");
    EXPECT_EQ(doc.getMediaInfo("Stale"), "");
    // The year is stored as an unsigned number, not as text.
    EXPECT_EQ(doc.getYear(), 1977u);

    // A second panel loaded from the same document must show exactly the fields that were saved.
    ProjectPropUI loaded;
    ASSERT_TRUE(loaded.setMediaSong(&doc));
    for (EMediaSong field : {MediaAlbum, MediaTitle, MediaYear, MediaAuthor, MediaCopyright,
                             MediaStyle, MediaBandLink, MediaITunesLink})
        EXPECT_EQ(loaded.getDefineInfo(field), panel.getDefineInfo(field)) << field;
    // The two links are fields, never free properties.
    EXPECT_EQ(loaded.getUserLabels(), QStringList{"Label"});
    EXPECT_EQ(loaded.getUserValues(), QStringList{"Home"});
}

TEST_F(ProjectProperties, ALoadedYearZeroAndAnUnacceptableLinkAreMendedAtTheNextSave)
{
    KCtrlFile doc;
    // Year 0 is accepted by the document but shown as 1900 once loaded, because of the clamp.
    ASSERT_TRUE(doc.setGenMediaInfo("t", "", "", "", "", 0));
    ASSERT_TRUE(doc.setMediaInfo(ProjectPropUI::BandLinkKey, "https://elsewhere.org/band"));
    panel.setMediaSong(&doc);
    EXPECT_EQ(panel.getDefineInfo(MediaYear), "1900");
    // Shown as it came, but not a link of the site.
    EXPECT_EQ(bandLink()->text(), "https://elsewhere.org/band");
    // The loaded link fails the validator, so the check stays disabled.
    EXPECT_FALSE(checkButton()->isEnabled());

    // The save writes the clamped year back and stores the unacceptable link as empty.
    ASSERT_TRUE(panel.saveMediaSong(&doc));
    EXPECT_EQ(doc.getYear(), 1900u);
    EXPECT_EQ(doc.getMediaInfo(ProjectPropUI::BandLinkKey), "");
}

TEST_F(ProjectProperties, SaveStopsAtTheDocumentsFirstRefusal)
{
    KCtrlFile doc;
    EXPECT_FALSE(panel.saveMediaSong(nullptr));

    // The document refuses a title containing "<", and the save reports that refusal.
    panel.setDefineInfo(MediaTitle, "a <b>");
    EXPECT_FALSE(panel.saveMediaSong(&doc));

    panel.setDefineInfo(MediaTitle, "fine");
    panel.setUserValue("a", "1");
    panel.setUserValue("b<", "2");
    panel.setUserValue("c", "3");
    // The save writes in order and stops at the first refusal. The title and "a" are written, "b<"
    // is refused, and "c" is never reached.
    EXPECT_FALSE(panel.saveMediaSong(&doc));
    EXPECT_EQ(doc.getTitle(), "fine");
    EXPECT_EQ(doc.getMediaInfo("a"), "1");
    EXPECT_EQ(doc.getMediaInfo("c"), "");
}

TEST_F(ProjectProperties, HelpButtonsExplainTheLinks)
{
    QStringList texts;
    // Each help button opens a message box, and the answerer closes it and records its text.
    for (const char* name : {"helpButton", "helpButton_2"}) {
        auto* help = child<KCButton>(name);
        ASSERT_TRUE(help);
        MessageBoxAnswerer answerer;
        QTest::mouseClick(help, Qt::LeftButton);
        texts << answerer.texts();
    }
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains("quelmmusic.com")) << qPrintable(texts[0]);
    EXPECT_EQ(texts[1], "Insérez votre lien iTunes.");
}

} // namespace
