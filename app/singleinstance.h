#pragma once
// SingleInstance: the running editor's local server, named by the program's
// GUID. Another process (a second start of the editor, or dravik-open) that
// finds it connects and sends one byte: "come to the front and read the
// hand-over block". A connection that sends nothing only probes whether an
// instance runs. UI thread only.

// Qt
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& serverName, QObject* parent);

    // Starts listening; a socket left behind by an instance that died is
    // removed first. False when another live instance already listens.
    bool listen();
    bool isListening() const;

    // True when an instance listens under serverName (nothing is asked of it).
    static bool isRunning(const QString& serverName, int timeoutMs = 500);
    // True when an instance listens under serverName; it has then been told
    // to read the hand-over block.
    static bool notifyRunning(const QString& serverName, int timeoutMs = 2000);

signals:
    void handOverRequested();

private:
    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
