#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A tiny HTTP server on 127.0.0.1 (a free port) that answers GET requests
// from a table of paths, one request per connection. Unknown paths get 404.
// It runs on the test's thread: the code under test serves it from its own
// event loop (a modal dialog). It also turns proxies off for the process, so
// that nothing leaves the machine whatever the environment names.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location; // Location header of a redirect
        bool stall = false;  // send the headers and half the body, then nothing
    };

    TestHttpServer();
    bool isListening() const { return m_server.isListening(); }
    void answer(const QString& path, const Answer& answer) { m_answers.insert(path, answer); }
    // "http://127.0.0.1:<port>" + path
    QString url(const QString& path) const;
    quint16 port() const { return m_server.serverPort(); }
    int requestCount(const QString& path) const { return m_counts.value(path); }

Q_SIGNALS:
    void requested(const QString& path);

private:
    void readRequest(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_counts;
};
