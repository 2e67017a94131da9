// dravik-open: the helper the file manager's menu entries call.
//   dravik-open FILE...            open the files in the running Dravik, or start one
//   dravik-open --compare A B      compare two files in the running Dravik, or start one
// The files are left in the hand-over block "/savedravik" (a first byte 1
// asks for a comparison) and the running editor is told to read it. When no
// editor runs, one is started: with the files on its command line, or, for a
// comparison, with the block filled for it to read at start-up.
// Exit status: 0 done, 1 the editor could not be reached or started, 2 usage.

// own
#include "app/handover.h"

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>

// standard
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: dravik-open FILE...\n       dravik-open --compare FILE1 FILE2\n");
    return 2;
}

// Sends one byte: "read the hand-over block". False when nobody listens.
bool notifyEditor(const QString& serverName, bool askToRead)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(1000))
        return false;
    if (askToRead) {
        socket.write("1");
        socket.waitForBytesWritten(1000);
    }
    socket.disconnectFromServer();
    return true;
}

// The editor beside this helper, else the one on PATH.
QString editorProgram()
{
    QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dravik"));
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("dravik"));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    handover::HandOverList list;
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--compare")) {
        arguments.removeFirst();
        if (arguments.size() != 2)
            return usage();
        list.compare = true;
    }
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")))
        return usage();
    QStringList paths;
    for (const QString& argument : arguments) {
        paths << QFileInfo(argument).absoluteFilePath();
        list.names.push_back(paths.last().toStdString());
    }

    const QString serverName = QString::fromStdString(handover::notifyServerName());
    bool running = notifyEditor(serverName, false);
    if (running || list.compare) {
        if (!handover::put(handover::kBlockName, list)) {
            std::fprintf(stderr, "dravik-open: cannot write the hand-over block %s\n", handover::kBlockName);
            return 1;
        }
    }
    if (running && notifyEditor(serverName, true))
        return 0;

    QString editor = editorProgram();
    if (editor.isEmpty()) {
        std::fprintf(stderr, "dravik-open: the dravik program was not found\n");
        return 1;
    }
    if (!QProcess::startDetached(editor, list.compare ? QStringList() : paths)) {
        std::fprintf(stderr, "dravik-open: cannot start %s\n", qPrintable(editor));
        return 1;
    }
    return 0;
}
