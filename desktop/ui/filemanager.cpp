// own
#include "desktop/ui/filemanager.h"

// Qt
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

void askFileManagerForProperties(const QString& path, std::function<void()> unanswered)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no session bus, unanswered runs before this function returns, not from the event loop.
    if (!bus.isConnected()) {
        unanswered();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    const QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // toEncoded gives a percent-encoded ASCII URI, so the Latin-1 conversion loses nothing. The
    // empty second argument is the startup id.
    call << QStringList{QString::fromLatin1(uri.toEncoded())} << QString();
    // The watcher is its own receiver and deletes itself with deleteLater, so the lambda and its
    // copy of unanswered die with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, unanswered = std::move(unanswered)] {
                         watcher->deleteLater();
                         // A timeout or a missing service also ends as an error, so unanswered
                         // runs once for each failed ask and never after a good reply.
                         if (watcher->isError())
                             unanswered();
                     });
}
