#include "TestUpdateServer.h"

#include <QTcpSocket>

TestUpdateServer::TestUpdateServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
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
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    m_requests.append(path);
    const Answer answer = m_answers.value(path, Answer{404, "not here", {}, false});

    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
    if (!answer.location.isEmpty())
        reply += "Location: " + answer.location + "\r\n";
    if (answer.stall) {
        reply += "Content-Length: " + QByteArray::number(answer.body.size() * 2) + "\r\n\r\n";
        socket->write(reply + answer.body);
        return;
    }
    reply += "Content-Length: " + QByteArray::number(answer.body.size()) +
             "\r\nConnection: close\r\n\r\n" + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
}
