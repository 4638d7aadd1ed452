/*
 * Shared helpers for the program. They cover an append-only log file guarded by a mutex,
 * command-line and path utilities, opening documents and web addresses, guarded folder removal,
 * version text, decibel conversion, and the update check. The update check downloads a version
 * file with DlgHttpDownLoad, parses it with KVersionFile, and may ask the user whether to install.
 */
#include "KAuxQT.h"

#include "DlgHttpDownLoad.h"
#include "KProgramFiles.h"
#include "KVersionFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
QMutex s_logMutex;
std::unique_ptr<QFile> s_logFile;

// Callers must hold s_logMutex. The file is opened once. If that open failed, s_logFile stays
// unopened and logging is skipped until closelog resets it.
bool openLogLocked()
{
    if (s_logFile)
        return s_logFile->isOpen();
    QString path = KAuxQT::logPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    s_logFile = std::make_unique<QFile>(path);
    return s_logFile->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

const QStringList projectSuffixes = {QStringLiteral("qlprj"), QStringLiteral("qpr")};
} // namespace

QString KAuxQT::logPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/quelm.log");
}

void KAuxQT::log(const QString& text, bool echo)
{
    // Echoed before the lock is taken: a message handler may log in turn.
    if (echo)
        qInfo().noquote() << text;
    QMutexLocker lock(&s_logMutex);
    // Each line is an ISO date-time, a space, then the text.
    QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + text;
    if (!openLogLocked())
        return;
    s_logFile->write(line.toUtf8());
    s_logFile->write("\n");
    // Flushed per line so the log stays complete even if the program ends abruptly.
    s_logFile->flush();
}

void KAuxQT::closelog()
{
    QMutexLocker lock(&s_logMutex);
    // The next log call reopens the file.
    s_logFile.reset();
}

QString KAuxQT::searchFileInList(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        QFileInfo info(argument);
        // Takes the first argument whose last suffix matches case-insensitively and that exists as
        // a regular file. For example, "song.QPR" matches.
        if (projectSuffixes.contains(info.suffix(), Qt::CaseInsensitive) && info.isFile())
            return info.absoluteFilePath();
    }
    return QString();
}

QString KAuxQT::addExtIfNec(const QString& path, const QString& extension)
{
    // Accepts the extension with or without a dot. For example, ("a", "txt") gives "a.txt", while
    // ("a.TXT", ".txt") is returned unchanged.
    if (extension.isEmpty() || extension == QLatin1String("."))
        return path;
    QString suffix =
        extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

void KAuxQT::setFontParent(QWidget* widget, const QFont& font)
{
    if (widget)
        widget->setFont(font);
}

bool KAuxQT::openDoc(const QString& target, bool local)
{
    QUrl url;
    if (local) {
        QFileInfo file(KProgramFiles::find(target));
        if (target.isEmpty() || !file.isFile()) {
            log(QStringLiteral("openDoc: no document at ") + file.absoluteFilePath());
            return false;
        }
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    } else {
        url = QUrl(target.trimmed(), QUrl::StrictMode);
        if (url.scheme().isEmpty())
            url = QUrl(QStringLiteral("https://") + target.trimmed(), QUrl::StrictMode);
        static const QStringList webSchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                               QStringLiteral("mailto")};
        // A web address must not open a local file or program.
        if (!url.isValid() || !webSchemes.contains(url.scheme())) {
            log(QStringLiteral("openDoc: refused address ") + target);
            return false;
        }
    }
    return QDesktopServices::openUrl(url);
}

bool KAuxQT::removeDir(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFileInfo info(path);
    // A link is removed itself; the folder it points to is kept.
    if (info.isSymLink())
        return QFile::remove(info.absoluteFilePath());
    // A missing folder counts as already removed.
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    // Canonical paths resolve links and "..", so the guard below compares real folders.
    const QString folder = info.canonicalFilePath();
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    const QString folderSlash =
        folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // Refuses the root, the home folder and any folder that contains it. For example, with home at
    // /home/u, "/home" is refused because "/home/u" starts with "/home/".
    if (QDir(folder).isRoot() ||
        (!home.isEmpty() && (home == folder || home.startsWith(folderSlash))))
        return false;
    return QDir(folder).removeRecursively();
}

QString KAuxQT::getVersion(const QString& number, const QString& date)
{
    const QString version = number.trimmed();
    // simplified collapses the double space that can precede a one-digit day, so "MMM d yyyy"
    // still matches.
    const QString when = date.simplified();
    if (when.isEmpty())
        return version;
    QDate parsed = QLocale::c().toDate(when, QStringLiteral("MMM d yyyy"));
    if (!parsed.isValid())
        parsed = QDate::fromString(when, Qt::ISODate);
    // A date that parses is shown in ISO form. Any other text is shown as given.
    const QString shown = parsed.isValid() ? parsed.toString(Qt::ISODate) : when;
    return version + QStringLiteral(" (") + shown + QLatin1Char(')');
}

double KAuxQT::decibelToDouble(double dB)
{
    // Any value at or below MinDecibel, and NaN, means silence (gain 0). Otherwise 20 dB gives 10
    // and 0 dB gives 1.
    if (std::isnan(dB) || dB <= MinDecibel)
        return 0.0;
    return std::pow(10.0, dB / 20.0);
}

double KAuxQT::doubleToDecibel(double gain)
{
    // Written as !(gain > 0) so that NaN, zero and negative gains all give MinDecibel. Results
    // below that floor are clamped; a gain of 0.5 gives about -6.02.
    if (!(gain > 0.0))
        return MinDecibel;
    return std::max(MinDecibel, 20.0 * std::log10(gain));
}

// Returns true only when a newer version is published and either ask is false or the user chose
// Install. upToDate becomes true only when the published version is not newer. When failure is
// given, errors go there instead of to a message box.
bool KAuxQT::versionCheckUp(bool& upToDate, const QString& version, const QString& versionFileUrl,
                            const QString& appTitle, const QString& newsHost,
                            const QString& newsPageUrl, const QString& tmpFileName, QWidget* parent,
                            bool ask, QString* failure)
{
    upToDate = false;
    if (failure)
        failure->clear();
    const QString title =
        appTitle.isEmpty() ? tr("Mise à jour") : tr("%1 - Mise à jour").arg(appTitle);
    // Only a name is taken from tmpFileName: the file stays in the temporary folder.
    QString name = QFileInfo(tmpFileName).fileName();
    if (name.isEmpty())
        name = QStringLiteral("quelm_version.tmp");
    const QString local = QDir::temp().filePath(name);

    const QString result =
        DlgHttpDownLoad::download(versionFileUrl, local, QUrl(versionFileUrl).host(), parent);
    if (result != local) {
        log(QStringLiteral("Update check: ") + result);
        if (failure)
            *failure = result;
        else if (ask)
            QMessageBox::warning(parent, title,
                                 tr("Impossible de vérifier la présence d'une mise à jour.") +
                                     QLatin1Char('\n') + result);
        return false;
    }
    QFile file(local);
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.read(KVersionFile::MaxSize + 1);
    file.close();
    QFile::remove(local);

    const KVersionFile published = KVersionFile::parse(text);
    if (!published.isValid()) {
        log(QStringLiteral("Update check: unreadable version file from ") + versionFileUrl);
        if (failure)
            *failure = tr("Le fichier de version reçu du serveur est illisible.");
        else if (ask)
            QMessageBox::warning(parent, title,
                                 tr("Le fichier de version reçu du serveur est illisible."));
        return false;
    }
    if (KVersionFile::compare(published.version(), version) <= 0) {
        upToDate = true;
        return false;
    }
    if (!ask)
        return true;

    QString question =
        tr("Une nouvelle version de %1 est disponible : %2.").arg(appTitle, published.version());
    question += QLatin1Char('\n') + tr("Votre version : %1.").arg(version);
    if (!published.date().isEmpty())
        question += QLatin1Char('\n') + tr("Date de publication : %1.").arg(published.date());
    if (!published.notes().isEmpty())
        question += QStringLiteral("\n\n") + published.notes();
    question += QStringLiteral("\n\n") + tr("Voulez-vous l'installer maintenant ?");

    QUrl news(newsPageUrl);
    // A relative news address is placed on newsHost over https.
    if (!newsPageUrl.isEmpty() && news.scheme().isEmpty() && !newsHost.isEmpty())
        news = QUrl(QStringLiteral("https://") + newsHost).resolved(news);
    const bool hasNews = news.isValid() && !news.scheme().isEmpty();

    // The question is shown again after the news button, until the user picks Install or Later.
    // Closing the box counts as Later.
    for (;;) {
        QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(tr("Installer"));
        box.button(QMessageBox::No)->setText(tr("Plus tard"));
        QPushButton* newsButton =
            hasNews ? box.addButton(tr("Lire les nouveautés"), QMessageBox::HelpRole) : nullptr;
        box.exec();
        // The news page opens beside the question, which comes back.
        if (newsButton && box.clickedButton() == newsButton) {
            openDoc(news.toString(), false);
            continue;
        }
        return box.clickedButton() == box.button(QMessageBox::Yes);
    }
}
