#pragma once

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

    QNetworkAccessManager m_http;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QTimer m_timer;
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
