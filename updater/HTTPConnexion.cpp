/*
 * Downloads one URL at a time into a local file with QNetworkAccessManager and follows
 * redirections by hand. setUrl checks and stores the address, and get opens the file and calls
 * sendRequest, which resets the per-answer state on each hop. The reply's signals then drive
 * readResponseHeader, which judges the status, receiveData, which writes and hashes the body or
 * drops it, and requestFinished, which follows a redirection or settles the outcome. refuse aborts
 * the reply and emits errorRequest, and the finished handling that follows only cleans up because
 * m_aborted is set. A stall timer that the caller restarts and a deadline over all hops watch each
 * download.
 */
#include "HTTPConnexion.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace
{
// The body of a refused answer or of a redirection may hold at most 1 MiB before the answer is
// cut.
constexpr qint64 discardLimit = 1 << 20;

// 304 and 305 are not counted here, so readResponseHeader records them as refused answers.
bool isRedirection(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QString tooLarge(const QString& file, qint64 limit)
{
    return HTTPConnexion::tr("Échec du téléchargement de « %1 » : le serveur envoie plus que les "
                             "%2 octets attendus")
        .arg(QFileInfo(file).fileName())
        .arg(limit);
}
} // namespace

// The stall timer fires once per start, and restartTimer re-arms it. The deadline's interval is
// given on each get.
HTTPConnexion::HTTPConnexion(int stallInterval, QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(stallInterval);
    connect(&m_timer, &QTimer::timeout, this, &HTTPConnexion::timeout);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &HTTPConnexion::timeLimitPassed);
}

// Setting m_aborted before abort() sends any finished handling down the aborted path, which
// deletes the partial file and emits no signal.
HTTPConnexion::~HTTPConnexion()
{
    if (m_reply) {
        m_aborted = true;
        m_reply->abort();
    }
}

// A refused URL is still stored. The file is closed first because QFile does not rename an open
// file.
bool HTTPConnexion::setUrl(const QUrl& url, const QString& localFile)
{
    m_url = url;
    if (!url.isValid()) {
        m_message = tr("Erreur : URL invalide");
        m_failed = true;
        return false;
    }
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        m_message = tr("Erreur : vous devez utiliser le protocole HTTP ou HTTPS");
        m_failed = true;
        return false;
    }
    if (url.path().isEmpty()) {
        m_message = tr("Erreur : cette URL est vide");
        m_failed = true;
        return false;
    }
    m_aborted = false;
    m_failed = false;
    m_file.close();
    m_file.setFileName(localFile);
    return true;
}

bool HTTPConnexion::get()
{
    m_file.close();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_message = tr("Erreur : impossible d'ouvrir le fichier %1").arg(m_file.fileName());
        m_failed = true;
        return false;
    }
    m_aborted = false;
    m_failed = false;
    // The redirection count covers the whole download. The digest is cleared, so sha256Hex stays
    // empty until this download succeeds.
    m_redirections = 0;
    m_sha256.clear();
    sendRequest(m_url);
    m_timer.start();
    // The deadline starts once per get and not on each hop, so the time spent on redirections
    // counts against the limit.
    if (m_timeLimit > 0)
        m_deadline.start(m_timeLimit);
    return true;
}

void HTTPConnexion::sendRequest(const QUrl& url)
{
    // Runs for every hop, so the counters and the hash always describe only the answer in flight.
    m_currentUrl = url;
    m_refusal.clear();
    m_redirecting = false;
    m_discarded = 0;
    m_received = 0;
    m_hash.reset();
    QNetworkRequest request(url);
    // Redirections are judged here, one by one, before anything is asked of
    // the new address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_http.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &HTTPConnexion::receiveData);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HTTPConnexion::readResponseHeader);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HTTPConnexion::dataReadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &HTTPConnexion::requestFinished);
}

void HTTPConnexion::abort()
{
    m_aborted = true;
    m_failed = true;
    m_timer.stop();
    m_deadline.stop();
    if (m_reply)
        m_reply->abort();
}

void HTTPConnexion::close()
{
    if (m_reply)
        abort();
    m_timer.stop();
    m_deadline.stop();
    m_file.close();
}

void HTTPConnexion::restartTimer()
{
    m_timer.start();
}

void HTTPConnexion::receiveData()
{
    // Once the request has been refused or aborted, the bytes that still arrive are ignored.
    if (!m_reply || m_aborted)
        return;
    const QByteArray bytes = m_reply->readAll();
    if (m_redirecting || !m_refusal.isEmpty()) {
        // The body of a refused answer or of a redirection is dropped; one
        // that never ends is cut short.
        m_discarded += bytes.size();
        if (m_discarded > discardLimit)
            refuse(m_refusal.isEmpty()
                       ? tr("Échec du téléchargement : réponse inattendue du serveur")
                       : m_refusal);
        return;
    }
    // For example, with a limit of 1000, 900 bytes received and a piece of 200 bytes, 1100 > 1000,
    // so the request is refused and nothing of that piece is written. A limit of 0 allows only an
    // empty body.
    if (m_sizeLimit >= 0 && m_received + bytes.size() > m_sizeLimit) {
        refuse(tooLarge(m_file.fileName(), m_sizeLimit));
        return;
    }
    if (m_file.write(bytes) != bytes.size()) {
        refuse(tr("Erreur : impossible d'écrire le fichier %1").arg(m_file.fileName()));
        return;
    }
    m_received += bytes.size();
    // The hash covers exactly the bytes that are in the file.
    m_hash.addData(bytes);
}

void HTTPConnexion::readResponseHeader()
{
    // metaDataChanged can fire more than once for an answer, and a refusal once recorded stays.
    if (!m_reply || m_aborted || !m_refusal.isEmpty())
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Interim (1xx) answers are not the final word; a redirection's body is
    // not the file.
    m_redirecting = isRedirection(status.toInt());
    // Content-Length only allows an early refusal; receiveData still counts the real bytes when
    // the length is absent or wrong.
    if (status.toInt() == 200) {
        // A body announced larger than allowed is refused before it comes.
        bool known = false;
        const qint64 length =
            m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && m_sizeLimit >= 0 && length > m_sizeLimit)
            refuse(tooLarge(m_file.fileName(), m_sizeLimit));
        return;
    }
    // A missing status, a 1xx status or a redirection records nothing here. Any other status of
    // 200 or more that is not 200, such as 404 or 206, becomes a refusal, and its body is then
    // discarded.
    if (!status.isValid() || status.toInt() < 200 || m_redirecting)
        return;
    m_refusal = tr("Échec du téléchargement : le serveur répond %1 %2")
                    .arg(status.toInt())
                    .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
}

bool HTTPConnexion::followRedirection(const QUrl& location)
{
    const QUrl target = m_currentUrl.resolved(location);
    const bool secure = target.scheme() == QLatin1String("https");
    const bool sameServer = target.scheme() == QLatin1String("http") &&
                            m_currentUrl.scheme() == QLatin1String("http") &&
                            target.host().compare(m_currentUrl.host(), Qt::CaseInsensitive) == 0 &&
                            target.port(80) == m_currentUrl.port(80);
    if (location.isEmpty() || !target.isValid()) {
        m_refusal = tr("Échec du téléchargement : redirection sans adresse");
        return false;
    }
    // Counted across the whole download, so the sixth redirection is refused.
    if (++m_redirections > maximumRedirections) {
        m_refusal = tr("Échec du téléchargement : trop de redirections");
        return false;
    }
    // An HTTPS target is allowed from anywhere. An HTTP target is allowed only from HTTP on the
    // same host and port, so a hop from https to http is refused.
    if (!secure && !sameServer) {
        m_refusal = tr("Échec du téléchargement : redirection refusée vers %1")
                        .arg(target.toDisplayString(QUrl::RemoveUserInfo));
        return false;
    }
    // The file is emptied and rewound, so the next hop's body starts at offset zero.
    m_file.resize(0);
    m_file.seek(0);
    sendRequest(target);
    return true;
}

void HTTPConnexion::requestFinished()
{
    // Signals from a reply that an earlier hop replaced are ignored.
    QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != m_reply)
        return;
    // Reads what is still buffered before the reply is dropped.
    receiveData();
    // m_reply is cleared so that a followed redirection can install its own reply. deleteLater is
    // used because this slot runs inside the reply's own signal, and its attributes can still be
    // read below.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool transportError = reply->error() != QNetworkReply::NoError;
    // The stall timer runs on across redirections.
    if (!m_aborted && m_refusal.isEmpty() && !transportError && isRedirection(status) &&
        followRedirection(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl()))
        return;

    m_timer.stop();
    m_deadline.stop();
    m_file.close();
    // Reached by abort, close and the destructor, and also after refuse, which has already emitted
    // errorRequest, so no signal is sent here.
    if (m_aborted) {
        m_file.remove();
        m_failed = true;
        return;
    }
    // A refusal was recorded from the headers or the redirection rules but not yet acted on, so
    // errorRequest is emitted here.
    if (!m_refusal.isEmpty()) {
        m_file.remove();
        m_message = m_refusal;
        m_failed = true;
        m_aborted = true;
        emit errorRequest();
        return;
    }
    // A transport error or an unexpected status still ends with done(), and hasError() then tells
    // the caller.
    if (transportError || status != 200) {
        m_file.remove();
        m_message = tr("Échec du téléchargement : %1")
                        .arg(transportError ? reply->errorString()
                                            : tr("le serveur répond %1").arg(status));
        m_failed = true;
    } else {
        m_message = tr("Téléchargement réussi !");
        m_failed = false;
        m_sha256 = m_hash.result().toHex();
    }
    emit done();
}

// Every bounded or rejected answer ends here. requestFinished then sees m_aborted, deletes the
// file and emits nothing more.
void HTTPConnexion::refuse(const QString& message)
{
    m_message = message;
    m_aborted = true;
    m_failed = true;
    m_timer.stop();
    m_deadline.stop();
    if (m_reply)
        m_reply->abort();
    emit errorRequest();
}

// A deadline that fires after a refusal, or with no request in flight, does nothing.
void HTTPConnexion::timeLimitPassed()
{
    if (!m_reply || m_aborted)
        return;
    // The seconds are rounded up with a floor of 1: a limit of 1500 ms gives (1500 + 999) / 1000 =
    // 2.
    refuse(tr("Échec du téléchargement de « %1 » : il n'est pas terminé après %2 s")
               .arg(QFileInfo(m_file.fileName()).fileName())
               .arg(std::max(1, (m_timeLimit + 999) / 1000)));
}
