/*
 * A loopback HTTP server for tests. Each accepted socket is owned by the server object and read in
 * pieces until the request headers end. The request path then selects a queued answer, or 404, and
 * the response is written on that connection. Every request is counted and signalled once it has
 * been answered.
 */
#include "TestHttpServer.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QTcpSocket>

TestHttpServer::TestHttpServer()
{
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Port 0 lets the system pick a free port, which serverPort then reports to url and port.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        }
    });
}

QString TestHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TestHttpServer::readRequest(QTcpSocket* socket)
{
    // Bytes collect in a property on the socket because a request can arrive in several reads; the
    // blank line ending the headers triggers the single answer.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    // The path is the second word of the request line: "GET /m.bin HTTP/1.1" gives "/m.bin".
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    m_counts[path] += 1;

    Answer answer = m_answers.value(path, Answer{404, "Not Found", {}, false});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    head += "\r\n";
    socket->write(head);
    // A stalled answer keeps the connection open after half the body, while Content-Length still
    // promises all of it, so the client waits.
    if (answer.stall) {
        socket->write(answer.body.left(answer.body.size() / 2));
    } else {
        socket->write(answer.body);
        socket->disconnectFromHost();
    }
    Q_EMIT requested(path);
}
