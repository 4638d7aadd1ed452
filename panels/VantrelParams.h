#pragma once

#include "KVUiGlobal.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

// The program's user settings, kept in the native per-user store under
// "Quelm Media" / "Quelm Vantrel Pro". Every accessor reads the store at the
// moment of the call, so a value written anywhere is seen at once
// everywhere. The interface language lives apart, in "lang.ini" next to the
// program, because it is needed before any window exists.
class KVUI_EXPORT VantrelParams : public QObject
{
    Q_OBJECT

public:
    // Stereo import mode ("ImportStereo") and conversion choice
    // ("ImportStereoConvert").
    enum EImportStereo {
        ImportNeverConvert = -1,
        ImportAsk = 0,
        ImportAlwaysConvert = 1,
        ConvertAsk = 20,
        ConvertOverwrite = 21,
        ConvertSuffix = 22,
        ConvertOtherName = 23,
    };
    // When to look for updates ("UpdateSearch").
    enum EUpdateSearch {
        UpdateAutoDownload = 1,
        UpdateCheckAtStartup = 2,
        UpdateManual = 3,
    };
    // The minimum level of a track made "always on" ("NotMuteLevelMode").
    enum ENotMuteLevel {
        NotMuteAsk = 0,
        NotMuteMinLevel = 1,
        NotMuteNoMinLevel = 2,
    };

    // Opens the store. When the stored "CurrentVersion" differs from this
    // version (a first start, or the first start after an update), stores
    // the version and removes what an earlier updater left behind.
    explicit VantrelParams(QObject* parent = nullptr);

    QStringList recentProjects() const;
    void setRecentProjects(const QStringList& list);
    // The path of recent pair `index`, "" when there is no such pair.
    QString recentProjectPath(int index) const;
    // Puts (title, path) at the front of the recent list, dropping an older
    // entry of the same path; at most six pairs are kept. Nothing happens
    // unless the path names an existing regular file.
    void addRecentProject(const QString& title, const QString& path);

    QString lastProjectDir() const;
    void setLastProjectDir(const QString& dir);
    QString lastImportDir() const;
    void setLastImportDir(const QString& dir);
    QString lastExportDir() const;
    void setLastExportDir(const QString& dir);

    int importStereo() const;
    void setImportStereo(int mode);
    int importStereoConvert() const;
    void setImportStereoConvert(int choice);
    QString importStereoSuffix() const;
    void setImportStereoSuffix(const QString& suffix);

    int updateSearch() const;
    void setUpdateSearch(int search);
    // The access code of the hidden update-test dialog.
    QString updateTestCode() const;
    void setUpdateTestCode(const QString& code);

    // Both setters always write, and signal only a change of value.
    bool useCnsttSelection() const;
    void setUseCnsttSelection(bool b);
    bool useCnsttLevel() const;
    void setUseCnsttLevel(bool b);

    int notMuteLevelMode() const;
    void setNotMuteLevelMode(int mode);
    // In tenths of a decibel.
    int notMuteMinLevel() const;
    void setNotMuteMinLevel(int level);

    QString appTitle() const { return m_appTitle; }
    QString version() const { return m_version; }
    // The interface language of this run ("EN" or "FR"); kept in memory only.
    QString language() const { return m_language; }
    void setLanguage(const QString& code) { m_language = code; }

    // The filter of the audio file dialogs (import, relocation).
    static QString audioFilter();
    // "lang.ini" in the program's folder (KProgramFiles::languageFile).
    static QString languageFilePath();

    // The maker's web addresses, settings of the group "Web" whose defaults
    // are the maker's own: home page ("SiteUrl"), forum ("ForumUrl"),
    // bug-report page ("BugReportUrl", without its query) and the domain
    // that band links must point into ("BandLinkDomain").
    static QString webSiteUrl();
    static QString forumUrl();
    static QString bugReportUrl();
    static QString bandLinkDomain();

    // Where the updater is prepared in the temporary folder, and the names
    // of the files put there; removed again after an update.
    static QString updaterWorkFolder();
    static QStringList updaterFileNames();

    // Removes the files an earlier version's updater left: a stale helper
    // in the program's folder, the "QuelmMedia" temporary folder and the
    // updater's work folder. Failures are ignored.
    void cleanUpAfterUpdate();

Q_SIGNALS:
    void useCnsttSelectionChanged(bool useCnstt);
    void useCnsttLevelChanged(bool useCnstt);

private:
    QVariant value(const char* key, const QVariant& defaultValue) const;
    void setValue(const char* key, const QVariant& value);

    mutable QSettings m_store;
    QString m_appTitle;
    QString m_language;
    QString m_version;
};
