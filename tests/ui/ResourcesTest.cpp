/*
 * Checks that the program's pictures and translation catalogues load through Qt's resource system.
 * A fixture registers an external compiled resource file from the test binary's folder once for
 * the whole suite, records whether registration worked, and unregisters it at the end. Its one
 * test loads every name in pictureNames as a QPixmap and reports all failures together. Two tests
 * without a fixture check resources built into the executable: a splash picture, four catalogues,
 * the absence of a German one, and one French translation from the Qt catalogue.
 */
#include "TestFiles.h"

#include <QFile>
#include <QPixmap>
#include <QResource>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Every picture the program shows, by resource name.
const char* const pictureNames[] = {
    ":/Img/AddAudio", ":/Img/ClearOff", ":/Img/ClearOver", ":/Img/CloseGroup", ":/Img/CloseOff",
    ":/Img/CloseOver", ":/Img/CloseTV", ":/Img/CoudeTV", ":/Img/Create", ":/Img/Customize",
    ":/Img/DWBar", ":/Img/DWCloseOff", ":/Img/DWCloseOn", ":/Img/DWCloseOver", ":/Img/DWUndockOff",
    ":/Img/DWUndockOn", ":/Img/DWUndockOver", ":/Img/Delete", ":/Img/DeleteAudio", ":/Img/Exclu",
    ":/Img/Exclu16", ":/Img/Export", ":/Img/Folder", ":/Img/Folder22", ":/Img/HandMouse",
    ":/Img/Help", ":/Img/Help16", ":/Img/Icon", ":/Img/Imply", ":/Img/Imply16", ":/Img/LabelBG",
    ":/Img/LabelBar", ":/Img/LigneTV", ":/Img/MasterBG", ":/Img/MenuBar", ":/Img/MenuBarBtn",
    ":/Img/MuteOff", ":/Img/MuteOn", ":/Img/MuteOver", ":/Img/MutePlayerOff", ":/Img/MutePlayerOn",
    ":/Img/MutePlayerOver", ":/Img/NoeudTV", ":/Img/OpenTV", ":/Img/PanoBG", ":/Img/PauseOff",
    ":/Img/PauseOn", ":/Img/PauseOver", ":/Img/PlayOff", ":/Img/PlayOn", ":/Img/PlayOver",
    ":/Img/PlayerBG", ":/Img/Redo", ":/Img/RepeatOff", ":/Img/RepeatOn", ":/Img/RepeatOver", ":/Img/Save",
    ":/Img/SoloOff", ":/Img/SoloOn", ":/Img/SoloOver", ":/Img/Splitter", ":/Img/SplitterOver",
    ":/Img/SplitterOverConst", ":/Img/SplitterOverMix", ":/Img/SplitterOverPremix",
    ":/Img/SplitterOverStruct", ":/Img/StopOff", ":/Img/StopOn", ":/Img/StopOver",
    ":/Img/ToolBar", ":/Img/TransLogo", ":/Img/Undo", ":/Img/ValueBG", ":/Img/VantrelIcon", ":/Img/VolumeBG",
    ":/Img/VolumeBGOut", ":/Img/VolumeMixOut", ":/Img/WebSite",
    ":/Tabs/Constt", ":/Tabs/ConsttOn", ":/Tabs/Export", ":/Tabs/ExportOn", ":/Tabs/PreMix",
    ":/Tabs/PreMixOn", ":/Tabs/QlMix", ":/Tabs/QlMixOn", ":/Tabs/Struct", ":/Tabs/StructOn",
    ":/Window/AboutPro", ":/Window/OpenPro", ":/Window/OpenProEN",
    ":/Sliders/Groove", ":/Sliders/GrooveH", ":/Sliders/GrooveOver", ":/Sliders/GrooveOverH",
    ":/Sliders/Handle", ":/Sliders/HandleMax", ":/Sliders/HandleMin", ":/Sliders/HandleOver",
    ":/Sliders/JaugeGroove", ":/Sliders/JaugeGrooveOver", ":/Sliders/JaugeStereoGroove",
    ":/Sliders/JaugeStereoGrooveOver",
    ":/Equal/BG_HzAmp", ":/Equal/Button", ":/Equal/EqualBG", ":/Equal/EqualBGOver",
    ":/Design/Windows/TableMixBgd",
};

class ExternalResources : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so the file is registered a single time. The path
    // and the result go into static members because this function is static and the tests read
    // them later.
    static void SetUpTestSuite()
    {
        path = TestFiles::binDir() + QStringLiteral("/QuelmDream.eus");
        // registerResource returns false instead of throwing. The result is stored here rather
        // than asserted, so the test can first report a missing path.
        registered = QResource::registerResource(path);
    }
    // Unregisters with the same path, so later suites in the same process no longer resolve these
    // names.
    static void TearDownTestSuite() { QResource::unregisterResource(path); }

    static inline QString path;
    // Stays false if registration failed, which stops the test at its second assertion.
    static inline bool registered = false;
};

TEST_F(ExternalResources, FileRegistersAndHoldsEveryPicture)
{
    // Checked first, so a missing file is reported with its full path instead of as a bare
    // registration failure.
    ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
    ASSERT_TRUE(registered);
    QStringList missing;
    // Collects every failing name instead of stopping at the first one, so a single run lists all
    // missing pictures.
    for (const char* name : pictureNames) {
        QPixmap picture(QString::fromLatin1(name));
        // A null pixmap means the name was not found or could not be decoded. The width check also
        // rejects a loaded but empty image.
        if (picture.isNull() || picture.width() < 1)
            missing << QString::fromLatin1(name);
    }
    // With two failures the message reads, for example, "missing pictures: :/Img/Help,
    // :/Tabs/Export".
    EXPECT_TRUE(missing.isEmpty()) << "missing pictures: " << qPrintable(missing.join(", "));
}

TEST(InternResources, SplashPictureAndCataloguesAreCompiledIn)
{
    // These names are compiled into the binary, so no registration is needed.
    EXPECT_FALSE(QPixmap(QStringLiteral(":/Intern/ProIntro")).isNull());
    for (const char* name : {":/QuelmTr/EN", ":/QuelmTr/FR", ":/QtTr/EN", ":/QtTr/FR"}) {
        QTranslator catalogue;
        // load returns false when the resource cannot be read as a catalogue. Streaming the name
        // shows which of the four failed.
        EXPECT_TRUE(catalogue.load(QString::fromLatin1(name))) << name;
    }
    QTranslator unknown;
    // Negative control: a catalogue that is not compiled in must fail to load, which shows that
    // the loads above are not vacuous.
    EXPECT_FALSE(unknown.load(QStringLiteral(":/QuelmTr/DE")));
}

TEST(InternResources, QtFrenchCatalogueTranslatesStandardButtons)
{
    QTranslator catalogue;
    // ASSERT stops the test here if the catalogue is missing. Otherwise translate would return an
    // empty string and the comparison below would prove nothing.
    ASSERT_TRUE(catalogue.load(QStringLiteral(":/QtTr/FR")));
    // Both the context and the source text must match a catalogue entry; QTranslator::translate
    // returns an empty string when none matches.
    EXPECT_EQ(catalogue.translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

} // namespace
