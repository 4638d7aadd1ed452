/*
 * Implements the test HTTP server. Each accepted connection is parented to the server object. Its
 * bytes are gathered until the header block ends, then one canned Answer is found by request path
 * and written back. An Answer can redirect, stall after half its body, omit its length, or trickle
 * its body one byte per timer tick. Every requested path is recorded in order.
 */
#include "TestUpdateServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TestUpdateServer::TestUpdateServer()
{
    // No port is given, so the system picks a free one; url() reads it back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Parenting to the server object deletes any remaining sockets along with the server.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        }
    });
}

QUrl TestUpdateServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void TestUpdateServer::serve(const QString& path, const QByteArray& body)
{
    m_answers.insert(path, Answer{200, body, {}, false});
}

void TestUpdateServer::answer(const QString& path, const Answer& answer)
{
    m_answers.insert(path, answer);
}

void TestUpdateServer::readRequest(QTcpSocket* socket)
{
    // Partial request bytes are kept in a dynamic property on the socket until the blank line that
    // ends the headers has arrived.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // The path is the second space-separated field, so GET /update.xml HTTP/1.1 gives /update.xml.
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    m_requests.append(path);
    const Answer answer = m_answers.value(path, Answer{404, "not here", {}, false});

    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
    if (!answer.location.isEmpty())
        reply += "Location: " + answer.location + "\r\n";
    if (answer.stall) {
        // Announces twice the body length, sends only the body and leaves the connection open, so
        // the client waits for bytes that never come. For example, 3000 body bytes are announced
        // as 6000.
        reply += "Content-Length: " + QByteArray::number(answer.body.size() * 2) + "\r\n\r\n";
        socket->write(reply + answer.body);
        return;
    }
    // Without Content-Length, only the closing of the connection ends the body.
    if (!answer.unannounced)
        reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    if (answer.trickle > 0) {
        socket->write(reply);
        auto* timer = new QTimer(socket);
        // The socket can be deleted while the timer runs; the QPointer then turns null and the
        // tick stops the timer.
        QPointer<QTcpSocket> guard(socket);
        // body is captured by value and shortened by one byte per tick. After the last byte is
        // sent, the connection is closed.
        connect(timer, &QTimer::timeout, socket, [guard, timer, body = answer.body]() mutable {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            guard->write(body.left(1));
            body.remove(0, 1);
            if (body.isEmpty()) {
                timer->stop();
                guard->disconnectFromHost();
            }
        });
        timer->start(answer.trickle);
        return;
    }
    socket->write(reply + answer.body);
    // Closes right after the reply, as the Connection: close header announces.
    socket->disconnectFromHost();
}
