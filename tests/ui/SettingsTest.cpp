// The settings: the store's keys and signals, the clean-up after an
// update, the recent projects, the parameters panel and the settings dialog.
#include "KNotMuteLevelUI.h"
#include "KParamsDlg.h"
#include "KParamsUI.h"
#include "KStereoConvertUI.h"
#include "MessageBoxAnswerer.h"
#include "ModalDriver.h"
#include "QLXAction.h"
#include "TestFiles.h"
#include "VantrelParams.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The format, scope, organisation and application name must match those the code under test writes
// with. Otherwise these checks would read and clear a different store.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quelm Media",
                     "Quelm Vantrel Pro");
}

// A fresh store with this version already recorded (no clean-up runs).
class Settings : public ::testing::Test
{
protected:
    // Clearing comes before construction. A fresh store followed by construction leaves only the
    // recorded version, and CancellingTheDialogWritesNothing compares allKeys against exactly
    // that.
    void SetUp() override
    {
        store().clear();
        params = std::make_unique<VantrelParams>();
    }
    // The language file lives outside the store, so clearing the store does not remove it; it must
    // be deleted separately or it would carry into the next test.
    void TearDown() override
    {
        params.reset();
        store().clear();
        QFile::remove(VantrelParams::languageFilePath());
    }
    std::unique_ptr<VantrelParams> params;
};

// One row per stored key: the key name inside the VantrelParams group, the value an empty store
// must report, a different value to write, and the typed getter and setter wrapped in QVariant so
// one loop can drive every key.
struct KeyCase {
    const char* key;
    QVariant defaultValue;
    QVariant other;
    std::function<QVariant(VantrelParams&)> get;
    std::function<void(VantrelParams&, const QVariant&)> set;
};

TEST_F(Settings, EveryKeyHasItsDefaultAndIsWrittenInItsGroup)
{
    using P = VantrelParams;
    const KeyCase cases[] = {
        {"RecentProjects", QStringList(), QStringList{"t", "/p"},
         [](P& p) { return p.recentProjects(); },
         [](P& p, const QVariant& v) { p.setRecentProjects(v.toStringList()); }},
        {"LastProjectDir", QString(), QString("/a"), [](P& p) { return p.lastProjectDir(); },
         [](P& p, const QVariant& v) { p.setLastProjectDir(v.toString()); }},
        {"LastImportDir", QString(), QString("/b"), [](P& p) { return p.lastImportDir(); },
         [](P& p, const QVariant& v) { p.setLastImportDir(v.toString()); }},
        {"LastExportDir", QString(), QString("/c"), [](P& p) { return p.lastExportDir(); },
         [](P& p, const QVariant& v) { p.setLastExportDir(v.toString()); }},
        {"ImportStereo", 0, -1, [](P& p) { return p.importStereo(); },
         [](P& p, const QVariant& v) { p.setImportStereo(v.toInt()); }},
        {"ImportStereoConvert", 20, 23, [](P& p) { return p.importStereoConvert(); },
         [](P& p, const QVariant& v) { p.setImportStereoConvert(v.toInt()); }},
        {"ImportStereoSuffix", QString("_mono"), QString("_m"),
         [](P& p) { return p.importStereoSuffix(); },
         [](P& p, const QVariant& v) { p.setImportStereoSuffix(v.toString()); }},
        {"UpdateSearch", 2, 3, [](P& p) { return p.updateSearch(); },
         [](P& p, const QVariant& v) { p.setUpdateSearch(v.toInt()); }},
        {"UpdateTestCode", QString("Vole la plume bleu"), QString("autre"),
         [](P& p) { return p.updateTestCode(); },
         [](P& p, const QVariant& v) { p.setUpdateTestCode(v.toString()); }},
        {"UseCnsttSelection", true, false, [](P& p) { return p.useCnsttSelection(); },
         [](P& p, const QVariant& v) { p.setUseCnsttSelection(v.toBool()); }},
        {"UseCnsttLevel", true, false, [](P& p) { return p.useCnsttLevel(); },
         [](P& p, const QVariant& v) { p.setUseCnsttLevel(v.toBool()); }},
        {"NotMuteLevelMode", 0, 2, [](P& p) { return p.notMuteLevelMode(); },
         [](P& p, const QVariant& v) { p.setNotMuteLevelMode(v.toInt()); }},
        {"NotMuteMinLevel", -120, -45, [](P& p) { return p.notMuteMinLevel(); },
         [](P& p, const QVariant& v) { p.setNotMuteMinLevel(v.toInt()); }},
    };
    VantrelParams other; // another part of the program, reading the same store
    for (const KeyCase& c : cases) {
        // Read before this row's set, so the default comes from the store and not from an earlier
        // write of the same key.
        EXPECT_EQ(c.get(*params), c.defaultValue) << c.key;
        c.set(*params, c.other);
        // A second instance sees the new value at once, so the setter writes straight to the
        // shared store.
        EXPECT_EQ(c.get(other), c.other) << c.key << " is seen at once elsewhere";
        // The stored key is the group name, a slash and the key. Both sides go through toString,
        // so ints, bools and lists are compared the same way.
        EXPECT_EQ(store().value(QString("VantrelParams/") + c.key).toString(), c.other.toString())
            << c.key;
    }
    EXPECT_EQ(params->appTitle(), "Quelm Vantrel Pro");
}

TEST_F(Settings, ConstraintOptionsSignalOnlyAChange)
{
    QSignalSpy selection(params.get(), &VantrelParams::useCnsttSelectionChanged);
    QSignalSpy level(params.get(), &VantrelParams::useCnsttLevelChanged);

    // Neither signal fires when the value passed equals the current one.
    params->setUseCnsttLevel(true); // the default, unchanged
    params->setUseCnsttSelection(true);
    EXPECT_EQ(level.count(), 0);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_TRUE(store().contains("VantrelParams/UseCnsttLevel")) << "written all the same";

    params->setUseCnsttLevel(false);
    // The second call emits nothing. The first changes the value from its default true to false;
    // the second finds it already false.
    params->setUseCnsttLevel(false);
    ASSERT_EQ(level.count(), 1);
    // The signal's single argument carries the new value.
    EXPECT_EQ(level.at(0).at(0).toBool(), false);
    EXPECT_EQ(selection.count(), 0);
}

// One version everywhere the program shows it (About box, bug report,
// update check): the build's.
TEST_F(Settings, TheVersionIsTheBuilds)
{
    // QUELM_PROJECT_VERSION must expand to a string literal, because QStringLiteral and the
    // literal concatenation below accept nothing else.
    EXPECT_EQ(params->version(), QStringLiteral(QUELM_PROJECT_VERSION));
    // The version is glued onto a fixed suffix at compile time. The check therefore demands the
    // URL end with that suffix, a dot and the exact build version.
    EXPECT_TRUE(QLXAction::bugReportUrl(params->version())
                    .endsWith(QStringLiteral("QuelmVantrelPro_Linux." QUELM_PROJECT_VERSION)))
        << QLXAction::bugReportUrl(params->version()).toStdString();
}

TEST_F(Settings, AFirstStartOfAVersionCleansWhatTheUpdaterLeft)
{
    QTemporaryDir temp;
    // On Unix QDir::tempPath reads TMPDIR. Pointing it at a temporary folder keeps the clean-up
    // away from the real temp folder; the old value is saved for restoring.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // Rebuilds two nested leftover trees and one unrelated file. It is called twice, so the repeat
    // start is checked against the same layout.
    auto leftovers = [&temp] {
        QDir(temp.path()).mkpath("QuelmMedia/inner");
        QDir(temp.path()).mkpath(".qlxudttmp");
        TestFiles::writeAll(temp.filePath("QuelmMedia/inner/file"), "x");
        TestFiles::writeAll(temp.filePath(".qlxudttmp/update-1.1"), "x");
        TestFiles::writeAll(temp.filePath(".qlxudttmp/other"), "x");
        TestFiles::writeAll(temp.filePath("keep"), "x");
    };

    // The fixture's object already recorded this version. It is destroyed and the store cleared,
    // so the next construction looks like a first start.
    params.reset();
    store().clear(); // first start: no version recorded
    leftovers();
    params = std::make_unique<VantrelParams>();
    // Construction records the version it started with, which turns the next construction into a
    // repeat start.
    EXPECT_EQ(store().value("CurrentVersion").toString(), params->version());
    // Both leftover folders are removed with their nested files, while the unrelated "keep" file
    // in the same folder stays.
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("QuelmMedia")));
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(".qlxudttmp")));
    EXPECT_TRUE(QFileInfo::exists(temp.filePath("keep")));

    // The same version again: nothing is removed.
    leftovers();
    // make_unique builds the new object before the assignment destroys the old one, so two
    // instances exist for a moment. The store already holds this version, so no clean-up runs.
    params = std::make_unique<VantrelParams>();
    EXPECT_TRUE(QFileInfo::exists(temp.filePath("QuelmMedia/inner/file")));
    EXPECT_TRUE(QFileInfo::exists(temp.filePath(".qlxudttmp/update-1.1")));

    // Restores the caller's TMPDIR so later tests use the usual temp folder.
    qputenv("TMPDIR", oldTemp);
}

TEST_F(Settings, RecentProjectsKeepSixPairsNewestFirstWithoutRepeats)
{
    QTemporaryDir dir;
    QStringList paths;
    // Real files are written because only existing files enter the list.
    for (int k = 0; k < 8; ++k) {
        paths << dir.filePath(QString("p%1.qlprj").arg(k));
        TestFiles::writeAll(paths.last(), "x");
    }
    for (int k = 0; k < 7; ++k)
        params->addRecentProject(QString("t%1").arg(k), paths[k]);
    // The list is flat, a title then a path for each project. Seven additions with a limit of six
    // pairs give 12 entries, and t0 was dropped.
    EXPECT_EQ(params->recentProjects().size(), 12);
    EXPECT_EQ(params->recentProjects().mid(0, 2), QStringList({"t6", paths[6]}));
    // recentProjectPath(i) returns the path of the i-th pair. Newest first the pairs are t6 down
    // to t1, so index 5 is paths[1].
    EXPECT_EQ(params->recentProjectPath(5), paths[1]) << "the oldest pair went";

    // Opening a listed project again brings it to the front, once.
    params->addRecentProject("again", paths[3]);
    EXPECT_EQ(params->recentProjects().size(), 12);
    // The earlier pair for paths[3] is removed rather than duplicated, so the size stays 12.
    EXPECT_EQ(params->recentProjectPath(0), paths[3]);
    EXPECT_EQ(params->recentProjects().count(paths[3]), 1);
    // The order is now again, t6, t5, t4, t2, t1. Only the pairs that were ahead of p3 moved down,
    // so index 5 is still paths[1].
    EXPECT_EQ(params->recentProjectPath(5), paths[1]);

    // Only existing files enter.
    params->addRecentProject("gone", dir.filePath("missing.qlprj"));
    // A folder exists but is not a file, and it is refused as well.
    params->addRecentProject("folder", dir.path());
    EXPECT_EQ(params->recentProjectPath(0), paths[3]);
    // Six pairs allow indices 0 to 5. An index outside that range, above or below, returns an
    // empty string.
    EXPECT_EQ(params->recentProjectPath(6), "");
    EXPECT_EQ(params->recentProjectPath(-1), "");
}

TEST_F(Settings, AudioFilterListsEveryReadableFormat)
{
    // Qt file dialog filters separate their entries with ";;".
    const QStringList entries = VantrelParams::audioFilter().split(";;");
    // Nine entries: one combined entry, seven single-format entries checked against it below, and
    // a catch-all last.
    ASSERT_EQ(entries.size(), 9);
    EXPECT_EQ(entries[0], "Fichiers audio (*.wav *.wave *.aif *.aiff *.aifc *.flac *.ogg *.oga "
                          "*.mp3 *.mp2 *.mp1 *.mpeg *.au *.snd *.caf)");
    EXPECT_EQ(entries[7], "Fichiers CAF (*.caf)");
    // Files are opened by their contents: any name may be chosen.
    EXPECT_EQ(entries[8], "Tous les fichiers (*)");
    // The first entry gathers the patterns of the others.
    for (int i = 1; i < 8; ++i)
        for (const QString& pattern : entries[i].section('(', 1).chopped(1).split(' '))
            EXPECT_TRUE(entries[0].contains(pattern)) << qPrintable(pattern);
}

// --- The parameters panel ---------------------------------------------------

TEST(ParamsPanel, SettersAndGettersMapTheStoredValues)
{
    KParamsUI panel;
    // Each row pairs a setter with a getter. Where the value read back differs from the value set,
    // it shows how an unsupported value is mapped: update search 7 reads back 1 and conversion 0
    // reads back 20.
    const struct {
        std::function<void(KParamsUI&, int)> set;
        std::function<int(KParamsUI&)> get;
        QList<std::pair<int, int>> values; // value set, value read back
    } mappings[] = {
        {[](KParamsUI& p, int v) { p.setUpdateSearch(v); }, [](KParamsUI& p) { return p.getUpdateSearch(); },
         {{1, 1}, {2, 2}, {3, 3}, {7, 1}}},
        {[](KParamsUI& p, int v) { p.setImportStereoMode(v); },
         [](KParamsUI& p) { return p.getImportStereoMode(); }, {{0, 0}, {-1, -1}, {1, 1}, {5, 0}}},
        {[](KParamsUI& p, int v) { p.setImportStereoConvert(v); },
         [](KParamsUI& p) { return p.getImportStereoConvert(); },
         {{20, 20}, {21, 21}, {22, 22}, {23, 23}, {0, 20}}},
        {[](KParamsUI& p, int v) { p.setNotMuteLevelMode(v); },
         [](KParamsUI& p) { return p.getNotMuteLevelMode(); }, {{0, 0}, {1, 1}, {2, 2}, {9, 1}}},
        {[](KParamsUI& p, int v) { p.setNotMuteMinLevel(v); },
         [](KParamsUI& p) { return p.getNotMuteMinLevel(); }, {{-45, -45}, {-21, -21}, {60, 60}}},
    };
    // All rows act on the same panel in order, so each read-back reflects the latest set of that
    // control.
    for (const auto& m : mappings)
        for (auto [value, expected] : m.values) {
            m.set(panel, value);
            EXPECT_EQ(m.get(panel), expected) << "set " << value;
        }
    // An unsupported code falls back to English, both in the box and in getLanguage.
    panel.setLanguage("DE");
    EXPECT_EQ(panel.languageBox()->currentText(), "English");
    EXPECT_EQ(panel.getLanguage(), "EN");
    panel.setLanguage("FR");
    EXPECT_EQ(panel.getLanguage(), "FR");
    // getTabIndex is static, so page positions are known without a panel.
    EXPECT_EQ(KParamsUI::getTabIndex(KParamsUI::TabGeneral), 0);
    EXPECT_EQ(KParamsUI::getTabIndex(KParamsUI::TabQlmix), 2);
    EXPECT_EQ(KParamsUI::getTabIndex(KParamsUI::TabConversion), 3);
}

TEST(ParamsPanel, AnyChangeOfLanguageAsksForARestart)
{
    KParamsUI french;
    french.setLanguage("FR"); // already shown
    EXPECT_FALSE(french.mustRestart());
    KParamsUI english;
    english.setLanguage("EN");
    // Only a language different from the one already shown asks for a restart, as the French case
    // above shows.
    EXPECT_TRUE(english.mustRestart());
}

TEST(ParamsPanel, OnlyTheSuffixChoiceEnablesTheSuffixField)
{
    KStereoConvertUI block;
    // The block starts on choice 1 with the suffix field disabled.
    EXPECT_EQ(block.getChoose(), 1);
    EXPECT_FALSE(block.lineEdit()->isEnabled());
    // The sequence goes back to 2 and then to 1, so the field must be enabled and disabled again,
    // not only once.
    for (int choice : {2, 3, 4, 2, 1}) {
        block.choiceButton(choice)->click();
        EXPECT_EQ(block.getChoose(), choice);
        EXPECT_EQ(block.lineEdit()->isEnabled(), choice == 2) << "choice " << choice;
    }
}

TEST(ParamsPanel, MinimumLevelBlockShowsDecibelsAndHidesAsk)
{
    KNotMuteLevelUI block;
    EXPECT_EQ(block.getNotMuteLevelMode(), 0);
    EXPECT_FALSE(block.spinBox()->isEnabled());
    block.setMinLevel(-45);
    // The spin box shows tenths: a stored -45 is displayed as -4.5, while getMinLevelCB returns
    // the stored value unscaled.
    EXPECT_DOUBLE_EQ(block.spinBox()->value(), -4.5);
    EXPECT_EQ(block.getMinLevelCB(), -45);

    // Once the ask choice is hidden, the reported mode changes from 0 to 1. Setting 0 afterwards
    // checks the minimum button and enables the spin box.
    block.setVisibleAlwaysAsk(false);
    EXPECT_EQ(block.getNotMuteLevelMode(), 1);
    block.setNotMuteLevelMode(0);
    EXPECT_TRUE(block.minimumButton()->isChecked());
    EXPECT_TRUE(block.spinBox()->isEnabled());
    block.noMinimumButton()->click();
    EXPECT_FALSE(block.spinBox()->isEnabled());
}

// --- The settings dialog ----------------------------------------------------

TEST_F(Settings, CancellingTheDialogWritesNothing)
{
    // The language is set first so the dialog compares against French. The file it wrote is then
    // removed, so its absence afterwards shows the cancel wrote nothing.
    params->setLanguage("FR");
    QFile::remove(VantrelParams::languageFilePath());
    // Registered before the call that shows the dialog. The callback changes three settings on the
    // panel and then rejects.
    onModal<KParamsDlg>([](KParamsDlg* dialog) {
        dialog->panel()->setLanguage("EN");
        dialog->panel()->setUpdateSearch(3);
        dialog->panel()->setUseCnsttLevel(false);
        dialog->reject();
    });
    // The spies and the answerer are created just before the dialog opens, so they count only what
    // the dialog causes.
    QSignalSpy level(params.get(), &VantrelParams::useCnsttLevelChanged);
    MessageBoxAnswerer answerer;

    // A rejected dialog makes open return false.
    EXPECT_FALSE(KParamsDlg::open(0, params.get(), nullptr));

    EXPECT_FALSE(QFile::exists(VantrelParams::languageFilePath()));
    // Only the version recorded at the fixture's construction remains. Even the earlier
    // setLanguage left no key in the store.
    EXPECT_EQ(store().allKeys(), QStringList{"CurrentVersion"});
    EXPECT_EQ(level.count(), 0);
    EXPECT_TRUE(answerer.texts().isEmpty());
}

struct SaveCase {
    int convertChoice;     // conversion choice confirmed
    const char* suffixKept; // suffix stored afterwards
};

TEST_F(Settings, ConfirmingWritesThePanelBackTheSuffixOnlyForTheSuffixChoice)
{
    // Only choice 22 stores the panel's "_new"; the other three keep "_old".
    const SaveCase cases[] = {{21, "_old"}, {23, "_old"}, {22, "_new"}, {20, "_old"}};
    params->setLanguage("FR");
    for (const SaveCase& c : cases) {
        // Reset at the start of every round, because the round for 22 overwrites the suffix.
        params->setImportStereoSuffix("_old");
        onModal<KParamsDlg>([&c](KParamsDlg* dialog) {
            KParamsUI* panel = dialog->panel();
            panel->setImportStereoConvert(c.convertChoice);
            panel->setImportStereoSuffix("_new");
            panel->setImportStereoMode(-1);
            panel->setUpdateSearch(3);
            panel->setNotMuteLevelMode(2);
            panel->setNotMuteMinLevel(-60);
            dialog->accept();
        });
        QSignalSpy selection(params.get(), &VantrelParams::useCnsttSelectionChanged);
        QSignalSpy level(params.get(), &VantrelParams::useCnsttLevelChanged);
        MessageBoxAnswerer answerer;

        // An accepted dialog makes open return true.
        EXPECT_TRUE(KParamsDlg::open(3, params.get(), nullptr));

        EXPECT_EQ(params->importStereoConvert(), c.convertChoice);
        EXPECT_EQ(params->importStereoSuffix(), c.suffixKept) << "choice " << c.convertChoice;
        EXPECT_EQ(params->importStereo(), -1);
        EXPECT_EQ(params->updateSearch(), 3);
        EXPECT_EQ(params->notMuteLevelMode(), 2);
        EXPECT_EQ(params->notMuteMinLevel(), -60);
        // The language goes to a separate INI file under the key LANG. It is written even though
        // it did not change.
        EXPECT_EQ(QSettings(VantrelParams::languageFilePath(), QSettings::IniFormat).value("LANG"),
                  "FR");
        // Unchanged options signal nothing; the language is this run's: no restart.
        EXPECT_EQ(selection.count() + level.count(), 0);
        EXPECT_TRUE(answerer.texts().isEmpty());
    }
}

TEST_F(Settings, ChangedOptionsSignalOnceAndANewLanguageAsksForARestart)
{
    params->setLanguage("FR");
    onModal<KParamsDlg>([](KParamsDlg* dialog) {
        // useCnsttSelection changes from its default true to false.
        dialog->panel()->setUseCnsttSelection(false);
        dialog->panel()->setLanguage("EN");
        dialog->accept();
    });
    QSignalSpy selection(params.get(), &VantrelParams::useCnsttSelectionChanged);
    QSignalSpy level(params.get(), &VantrelParams::useCnsttLevelChanged);
    MessageBoxAnswerer answerer;

    EXPECT_TRUE(KParamsDlg::open(0, params.get(), nullptr));

    // One signal for the one option that changed; the level option was not touched.
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(level.count(), 0);
    EXPECT_EQ(QSettings(VantrelParams::languageFilePath(), QSettings::IniFormat).value("LANG"),
              "EN");
    // The restart notice is shown in a message box, which the answerer captures.
    EXPECT_EQ(answerer.texts(),
              QStringList{"Le redémarrage du logiciel est nécessaire pour prendre en compte les "
                          "changements."});
    EXPECT_EQ(params->language(), "FR") << "this run keeps its language";
}

} // namespace
