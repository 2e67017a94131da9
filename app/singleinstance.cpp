// own
#include "app/singleinstance.h"

// Qt
#include <QLocalServer>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), m_serverName(serverName)
{
}

bool SingleInstance::listen()
{
    // Calling again while listening answers true; after a failed listen, the existing server
    // object is reused.
    if (m_server && m_server->isListening())
        return true;
    if (!m_server) {
        // The server is created once, as a child of this object. UserAccessOption restricts the
        // socket to the current user.
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                // Each socket deletes itself once the peer disconnects.
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                // A connection that sends a byte asks for the hand-over; one
                // that sends nothing only looked whether this instance runs.
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    // Any non-empty read counts as a request; the content of the bytes is not
                    // looked at.
                    if (!socket->readAll().isEmpty())
                        emit handOverRequested();
                });
            }
        });
    }
    if (m_server->listen(m_serverName))
        return true;
    // A socket file nobody answers on is left over from a crash.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        // The probe waits up to 500 ms. An answer means a live instance owns the name, so this one
        // must not take it over.
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            return false;
        }
        // With no answer, the stale socket is removed and listening is tried once more; that
        // attempt's result is the answer.
        QLocalServer::removeServer(m_serverName);
        return m_server->listen(m_serverName);
    }
    // Any other listen error means this instance has no server.
    return false;
}

bool SingleInstance::isListening() const { return m_server && m_server->isListening(); }

bool SingleInstance::isRunning(const QString& serverName, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // A connection within timeoutMs means an instance runs. Nothing is written, so the server
    // treats it only as a probe.
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::notifyRunning(const QString& serverName, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The single byte is the request. Each wait below is bounded by timeoutMs, so the byte can
    // leave before this process exits. The result reflects only whether the connection succeeded.
    socket.write("1");
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}
