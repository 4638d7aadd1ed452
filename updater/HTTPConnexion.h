#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// One HTTP or HTTPS GET at a time, written into one local file.
//
// A request goes prepared (setUrl) -> requesting (get) -> finished (done(),
// hasError() tells how) or refused (errorRequest(): an answer other than 200,
// or a redirection that is not followed) or aborted (no signal). The same
// object serves one download after the other.
//
// Redirections are followed at most five times, and only to an HTTPS address
// or, from plain HTTP, to the same host and port.
//
// The stall timer is armed when a request starts and fires timeout() once
// after the stall interval; whoever watches the progress decides whether to
// restart it (restartTimer) or give up.
//
// What a server can make the connection hold is bounded: the body goes to the
// file as it arrives, hashed on the way (SHA-256), and a request is refused
// (errorRequest()) as soon as its body would pass the size limit, or when it
// has not ended within the time limit, however slowly bytes keep coming.
class HTTPConnexion : public QObject
{
    Q_OBJECT

public:
    static constexpr int maximumRedirections = 5;

    explicit HTTPConnexion(int stallInterval = 10000, QObject* parent = nullptr);
    ~HTTPConnexion() override;

    // Checks the URL (valid, http or https, a path) and sets the local file.
    // On false, message() says why.
    bool setUrl(const QUrl& url, const QString& localFile);
    // Opens the local file for writing (emptied) and sends the GET. On false
    // (the file cannot be opened) message() says why.
    bool get();
    // Stops the current request without a signal; its partial file is deleted.
    void abort();
    // Aborts what is in flight and closes the local file.
    void close();

    // Bounds of the next requests: the most bytes a body may hold (-1: no
    // bound) and the time a whole request may take, redirections included
    // (0: no bound).
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }
    qint64 sizeLimit() const { return m_sizeLimit; }

    // Lower-case hexadecimal SHA-256 of the body written to the local file,
    // once done() was emitted without error.
    QByteArray sha256Hex() const { return m_sha256; }
    qint64 bytesReceived() const { return m_received; }

    bool hasError() const { return m_failed; }
    QString message() const { return m_message; }
    QString localFile() const { return m_file.fileName(); }
    void restartTimer();

signals:
    void done();
    void dataReadProgress(qint64 done, qint64 total);
    void errorRequest();
    void timeout();

private slots:
    void receiveData();
    void readResponseHeader();
    void requestFinished();

private:
    void sendRequest(const QUrl& url);
    // Sends the request again to location when the rules allow it; otherwise
    // records why not.
    bool followRedirection(const QUrl& location);
    void refuse(const QString& message);
    void timeLimitPassed();

    QNetworkAccessManager m_http;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QTimer m_timer;
    QTimer m_deadline;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QByteArray m_sha256;
    qint64 m_sizeLimit = -1;
    qint64 m_received = 0; // bytes of the current body written to the file
    int m_timeLimit = 0;
    QUrl m_url;
    QUrl m_currentUrl; // where the request is now, after the redirections followed
    QString m_message;
    QString m_refusal; // why the answer is refused, once its headers said so
    int m_redirections = 0;
    qint64 m_discarded = 0;     // bytes of the current answer that are not the file
    bool m_redirecting = false; // the current answer is a redirection
    bool m_aborted = false;
    bool m_failed = false;
};
