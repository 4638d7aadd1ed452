#include "KAuxQT.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QWidget>

#include <cstdio>

namespace {
QMutex s_logMutex;
QFile* s_logFile = nullptr;

bool openLogLocked()
{
    if (s_logFile)
        return s_logFile->isOpen();
    QString path = KAuxQT::logPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    s_logFile = new QFile(path);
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
    QMutexLocker lock(&s_logMutex);
    QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + text;
    if (echo)
        fprintf(stderr, "%s\n", qPrintable(text));
    if (!openLogLocked())
        return;
    s_logFile->write(line.toUtf8());
    s_logFile->write("\n");
    s_logFile->flush();
}

void KAuxQT::closelog()
{
    QMutexLocker lock(&s_logMutex);
    delete s_logFile;
    s_logFile = nullptr;
}

QString KAuxQT::searchFileInList(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        QFileInfo info(argument);
        if (projectSuffixes.contains(info.suffix(), Qt::CaseInsensitive) && info.isFile())
            return info.absoluteFilePath();
    }
    return QString();
}

QString KAuxQT::addExtIfNec(const QString& path, const QString& extension)
{
    QString suffix = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

void KAuxQT::setFontParent(QWidget* widget, const QFont& font)
{
    if (widget)
        widget->setFont(font);
}
