#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that answers GET requests from a table of
// paths. Unknown paths get 404.
class TestUpdateServer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location; // for redirections
        bool stall = false;  // sends the headers and half the body, then nothing more
        // Sends the body one byte every trickle milliseconds (0: all at once).
        int trickle = 0;
        // Sends no Content-Length: the body ends when the connection closes.
        bool unannounced = false;
    };

    TestUpdateServer();

    QUrl url(const QString& path) const;
    void serve(const QString& path, const QByteArray& body);
    void answer(const QString& path, const Answer& answer);
    // Paths asked for, in order.
    QStringList requests() const { return m_requests; }

private:
    void readRequest(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QStringList m_requests;
};
