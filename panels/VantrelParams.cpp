/*
 * Keeps the program's user preferences in a per-user native settings store, each under a group
 * prefix, and offers static helpers for file dialogs, web addresses and the updater. Every getter
 * reads with a built-in default after syncing the store, and every setter writes and syncs at
 * once, so separate instances see each other's changes. The constructor compares the stored
 * version with the built one and, on any difference including a first start, records the new
 * version and then removes leftovers of earlier installs and updates. The recent-project list is
 * one flat string list of alternating titles and paths.
 */
#include "VantrelParams.h"

#include "KAuxQT.h"
#include "KProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString groupPrefix = QStringLiteral("VantrelParams/");
// Kept outside the group prefix, at the top level of the store.
const QString currentVersionKey = QStringLiteral("CurrentVersion");
// Pairs (title, path) of the recent-project list.
const int maxRecentEntries = 12;

QString key(const char* name)
{
    // For example, key("LastImportDir") gives "VantrelParams/LastImportDir".
    return groupPrefix + QLatin1String(name);
}
} // namespace

VantrelParams::VantrelParams(QObject* parent)
    : QObject(parent),
      m_store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quelm Media"),
              QStringLiteral("Quelm Vantrel Pro")),
      m_appTitle(QStringLiteral("Quelm Vantrel Pro")),
      m_version(QStringLiteral(QUELM_VERSION))
{
    // An empty stored version also differs, so a first start runs the cleanup too. The version is
    // written and synced before cleaning, so the cleanup is not repeated on the next start even if
    // it left something behind.
    if (m_store.value(currentVersionKey, QString()).toString() != m_version) {
        m_store.setValue(currentVersionKey, m_version);
        m_store.sync();
        cleanUpAfterUpdate();
    }
}

QVariant VantrelParams::value(const char* name, const QVariant& defaultValue) const
{
    m_store.sync(); // another object may have written the store since
    return m_store.value(key(name), defaultValue);
}

void VantrelParams::setValue(const char* name, const QVariant& value)
{
    m_store.setValue(key(name), value);
    // Written out at once rather than later, so a value() call through another instance reads it.
    m_store.sync();
}

QStringList VantrelParams::recentProjects() const
{
    return value("RecentProjects", QStringList()).toStringList();
}

void VantrelParams::setRecentProjects(const QStringList& list)
{
    setValue("RecentProjects", list);
}

QString VantrelParams::recentProjectPath(int index) const
{
    const QStringList list = recentProjects();
    // Index i maps to position 2i+1: index 0 gives the second string; with five strings, index 2
    // asks for position 5 and gets a null string.
    if (index < 0 || 2 * index + 1 >= list.size())
        return QString();
    return list.at(2 * index + 1);
}

void VantrelParams::addRecentProject(const QString& title, const QString& path)
{
    // Only an existing regular file is listed; for anything else the list is left untouched.
    if (!QFileInfo(path).isFile())
        return;
    QStringList list = recentProjects();
    int at = list.indexOf(path);
    // A path sits after its title; an odd position is a path.
    while (at >= 0 && at % 2 == 0)
        at = list.indexOf(path, at + 1);
    // A match found here is at an odd position, so at-1 is its title; both are removed and the
    // pair is re-added at the front with the new title. Example: [A, a, B, b] plus (C, b) gives
    // [C, b, A, a].
    if (at > 0) {
        list.removeAt(at);
        list.removeAt(at - 1);
    } else {
        // A new pair needs room: the list is cut to 10 strings, so with 12 strings (six projects)
        // the oldest pair goes and the result is 12 again.
        while (list.size() > maxRecentEntries - 2)
            list.removeLast();
    }
    list.prepend(path);
    list.prepend(title);
    setRecentProjects(list);
}

QString VantrelParams::lastProjectDir() const
{
    return value("LastProjectDir", QString()).toString();
}

void VantrelParams::setLastProjectDir(const QString& dir)
{
    setValue("LastProjectDir", dir);
}

QString VantrelParams::lastImportDir() const
{
    return value("LastImportDir", QString()).toString();
}

void VantrelParams::setLastImportDir(const QString& dir)
{
    setValue("LastImportDir", dir);
}

QString VantrelParams::lastExportDir() const
{
    return value("LastExportDir", QString()).toString();
}

void VantrelParams::setLastExportDir(const QString& dir)
{
    setValue("LastExportDir", dir);
}

int VantrelParams::importStereo() const
{
    return value("ImportStereo", ImportAsk).toInt();
}

void VantrelParams::setImportStereo(int mode)
{
    setValue("ImportStereo", mode);
}

int VantrelParams::importStereoConvert() const
{
    return value("ImportStereoConvert", ConvertAsk).toInt();
}

void VantrelParams::setImportStereoConvert(int choice)
{
    setValue("ImportStereoConvert", choice);
}

QString VantrelParams::importStereoSuffix() const
{
    return value("ImportStereoSuffix", QStringLiteral("_mono")).toString();
}

void VantrelParams::setImportStereoSuffix(const QString& suffix)
{
    setValue("ImportStereoSuffix", suffix);
}

int VantrelParams::updateSearch() const
{
    return value("UpdateSearch", UpdateCheckAtStartup).toInt();
}

void VantrelParams::setUpdateSearch(int search)
{
    setValue("UpdateSearch", search);
}

QString VantrelParams::updateTestCode() const
{
    return value("UpdateTestCode", QStringLiteral("Vole la plume bleu")).toString();
}

void VantrelParams::setUpdateTestCode(const QString& code)
{
    setValue("UpdateTestCode", code);
}

bool VantrelParams::useCnsttSelection() const
{
    return value("UseCnsttSelection", true).toBool();
}

void VantrelParams::setUseCnsttSelection(bool b)
{
    // The old value is read before writing so the signal fires only on a real change; setting the
    // same value still writes but stays silent.
    bool changed = useCnsttSelection() != b;
    setValue("UseCnsttSelection", b);
    if (changed)
        Q_EMIT useCnsttSelectionChanged(b);
}

bool VantrelParams::useCnsttLevel() const
{
    return value("UseCnsttLevel", true).toBool();
}

void VantrelParams::setUseCnsttLevel(bool b)
{
    // As with the selection flag, the signal fires only when the stored value changes.
    bool changed = useCnsttLevel() != b;
    setValue("UseCnsttLevel", b);
    if (changed)
        Q_EMIT useCnsttLevelChanged(b);
}

int VantrelParams::notMuteLevelMode() const
{
    return value("NotMuteLevelMode", NotMuteAsk).toInt();
}

void VantrelParams::setNotMuteLevelMode(int mode)
{
    setValue("NotMuteLevelMode", mode);
}

int VantrelParams::notMuteMinLevel() const
{
    return value("NotMuteMinLevel", -120).toInt();
}

void VantrelParams::setNotMuteMinLevel(int level)
{
    setValue("NotMuteMinLevel", level);
}

QString VantrelParams::audioFilter()
{
    // Files are read by their contents; the patterns only help to find them.
    const QStringList kinds = {
        QStringLiteral("Wave (*.wav *.wave)"),
        QStringLiteral("AIFF (*.aif *.aiff *.aifc)"),
        QStringLiteral("FLAC (*.flac)"),
        QStringLiteral("OGG-Vorbis (*.ogg *.oga)"),
        QStringLiteral("MPEG (*.mp3 *.mp2 *.mp1 *.mpeg)"),
        QStringLiteral("AU (*.au *.snd)"),
        QStringLiteral("CAF (*.caf)"),
    };
    QStringList patterns;
    QStringList entries;
    for (const QString& kind : kinds) {
        // section after the first '(' gives "*.wav *.wave)" for the first kind, and chopped drops
        // the closing parenthesis, leaving the bare patterns.
        patterns << kind.section(QLatin1Char('('), 1).chopped(1);
        entries << QStringLiteral("Fichiers ") + kind;
    }
    // A combined entry listing every pattern comes first, then one entry per kind and a catch-all
    // last; ";;" separates entries in the form Qt file dialogs take.
    entries.prepend(tr("Fichiers audio") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                    QLatin1Char(')'));
    entries << tr("Tous les fichiers") + QStringLiteral(" (*)");
    return entries.join(QStringLiteral(";;"));
}

QString VantrelParams::languageFilePath()
{
    return KProgramFiles::languageFile();
}

namespace {
QString webSetting(const char* key, const char* makerValue)
{
    // A separate store object of the same scope and names, so these static helpers need no
    // instance; the Web/ keys sit outside the group prefix.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quelm Media"),
                    QStringLiteral("Quelm Vantrel Pro"));
    const QString value = store.value(QStringLiteral("Web/") + QLatin1String(key)).toString();
    // A blank or whitespace-only setting falls back to the built-in value; otherwise the trimmed
    // value is used, so " x " gives "x".
    return value.trimmed().isEmpty() ? QString::fromLatin1(makerValue) : value.trimmed();
}
} // namespace

QString VantrelParams::webSiteUrl()
{
    return webSetting("SiteUrl", "https://www.quelm-media.com/");
}

QString VantrelParams::forumUrl()
{
    return webSetting("ForumUrl", "https://www.quelm-media.com/forum/");
}

QString VantrelParams::bugReportUrl()
{
    return webSetting("BugReportUrl", "https://www.quelm-media.com/beta/bug_report.php");
}

QString VantrelParams::bandLinkDomain()
{
    return webSetting("BandLinkDomain", "quelmmusic.com");
}

QString VantrelParams::updaterWorkFolder()
{
    // A fixed folder in the system temporary directory, shared by the updater file list and the
    // cleanup below.
    return QDir::tempPath() + QStringLiteral("/.qlxudttmp");
}

QStringList VantrelParams::updaterFileNames()
{
    // The Qt libraries the updater runs on, then the updater itself.
    return {QStringLiteral("libQt6Core.so.6"), QStringLiteral("libQt6Gui.so.6"),
            QStringLiteral("libQt6Xml.so.6"), QStringLiteral("libQt6Network.so.6"),
            QStringLiteral("update-1.1")};
}

void VantrelParams::cleanUpAfterUpdate()
{
    // Removing a file that is not there leaves nothing changed, so this step also runs harmlessly
    // on a first start.
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/vcr"));

    const QString oldTemp = QDir::tempPath() + QStringLiteral("/QuelmMedia");
    if (QFileInfo::exists(oldTemp))
        KAuxQT::removeDir(oldTemp);

    const QString work = updaterWorkFolder();
    if (QFileInfo::exists(work)) {
        // The listed files are removed first, then the folder itself.
        for (const QString& name : updaterFileNames())
            QFile::remove(work + QLatin1Char('/') + name);
        KAuxQT::removeDir(work);
    }
}
