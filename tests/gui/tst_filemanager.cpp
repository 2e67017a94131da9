// 文件 > 属性 on a session bus of the test's own (a private dbus-daemon, no
// services to start): a file manager that answers shows the properties, with
// the file's URI and an empty startup id, and no dialog of the program's
// opens; a file manager that is absent, answers with an error or does not
// answer in time leaves it to the program's own dialog.

// own
#include "app/dravikapp.h"
#include "resources/commandids.h"
#include "app/frame/mainframe.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

// system
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// standard
#include <memory>

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kObject = QStringLiteral("/org/freedesktop/FileManager1");

// How the stand-in file manager meets a call.
enum class Behaviour { Answers, AnswersWithAnError, NeverAnswers };

class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    explicit FakeFileManager(Behaviour behaviour) : m_behaviour(behaviour) {}

    QStringList uris;
    QString startupId;
    int calls = 0;

public slots:
    void ShowItemProperties(const QStringList& items, const QString& startup)
    {
        ++calls;
        uris = items;
        startupId = startup;
        if (m_behaviour == Behaviour::AnswersWithAnError)
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show them"));
        else if (m_behaviour == Behaviour::NeverAnswers)
            setDelayedReply(true);
    }

private:
    Behaviour m_behaviour;
};

// The bus of this test program: a dbus-daemon with a configuration that
// starts no services, ended with the program (or when it dies).
class PrivateBus {
public:
    bool start()
    {
        if (!m_dir.isValid())
            return false;
        const QString socket = m_dir.filePath(QStringLiteral("bus"));
        const QString config = writeFile(
            m_dir.filePath(QStringLiteral("bus.conf")),
            QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                .arg(socket)
                .toUtf8());
        const QByteArray configArgument = "--config-file=" + config.toUtf8();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Its complaints (running as root, fd limits) are not the test's.
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 2);
            ::execlp("dbus-daemon", "dbus-daemon", configArgument.constData(), "--nofork", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (m_pid < 0)
            return false;
        for (int tries = 0; tries < 500 && !QFileInfo::exists(socket); ++tries)
            ::usleep(10000);
        address = "unix:path=" + socket.toUtf8();
        return QFileInfo::exists(socket);
    }

    ~PrivateBus()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    QByteArray address;

private:
    QTemporaryDir m_dir;
    pid_t m_pid = -1;
};

bool g_busRunning = false;

}  // namespace

Q_DECLARE_METATYPE(Behaviour)

class FileManagerTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_files;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<FakeFileManager> m_fileManager;

    CMainFrame* frame() const { return m_app->mainFrame(); }

    // The file manager's own connection to the bus, apart from the program's.
    static QDBusConnection fileManagerBus() { return QDBusConnection(QStringLiteral("fileManager")); }

    QAction* propertiesEntry() const { return menuEntry(frame(), QStringLiteral("menu129File"), cmd::Properties); }

private slots:
    void initTestCase()
    {
        if (!g_busRunning)
            QSKIP("dbus-daemon is not installed");
        QVERIFY(QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                              QStringLiteral("fileManager"))
                    .isConnected());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void init() { m_app = startTestProgram("/dravik-test-filemanager-none"); }

    void cleanup()
    {
        m_app.reset();
        if (m_fileManager) {
            fileManagerBus().unregisterObject(kObject);
            fileManagerBus().unregisterService(kService);
            m_fileManager.reset();
        }
    }

    void theFileManagerShowsThemOrTheProgramsDialogDoes_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("answers") << true << Behaviour::Answers << false;
        QTest::newRow("absent") << false << Behaviour::Answers << true;
        QTest::newRow("error reply") << true << Behaviour::AnswersWithAnError << true;
        QTest::newRow("no reply in time") << true << Behaviour::NeverAnswers << true;
    }

    void theFileManagerShowsThemOrTheProgramsDialogDoes()
    {
        QFETCH(bool, present);
        QFETCH(Behaviour, behaviour);
        QFETCH(bool, dialog);
        if (present) {
            m_fileManager = std::make_unique<FakeFileManager>(behaviour);
            QVERIFY(fileManagerBus().registerObject(kObject, m_fileManager.get(), QDBusConnection::ExportAllSlots));
            QVERIFY(fileManagerBus().registerService(kService));
        }
        // A name that must be escaped in a URI.
        const QString path = writeFile(m_files.filePath(QStringLiteral("样本 file.bin")), "abc");
        QVERIFY(m_app->openDocumentFile(path));

        QString shownPath;
        ModalDriver driver([&shownPath](QDialog* opened) {
            shownPath = opened->findChild<QLineEdit*>(QStringLiteral("propertiesPath"))->text();
            QTest::mouseClick(control<QPushButton>(opened, 1), Qt::LeftButton);
        });
        propertiesEntry()->trigger();
        if (present) {
            QTRY_COMPARE(m_fileManager->calls, 1);
            QCOMPARE(m_fileManager->uris, QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
                                                          .toString(QUrl::FullyEncoded)});
            QVERIFY(m_fileManager->uris.front().endsWith(QStringLiteral("/%E6%A0%B7%E6%9C%AC%20file.bin")));
            QCOMPARE(m_fileManager->startupId, QString());
        }
        if (dialog) {
            QTRY_COMPARE_WITH_TIMEOUT(driver.opened, 1, 10000);
            QCOMPARE(shownPath, QFileInfo(path).absoluteFilePath());
        } else {
            // Past the time the file manager is given, still no dialog.
            QTest::qWait(2500);
            QCOMPARE(driver.opened, 0);
        }
    }
};

int main(int argc, char** argv)
{
    PrivateBus bus;
    g_busRunning = bus.start();
    qputenv("DBUS_SESSION_BUS_ADDRESS", g_busRunning ? bus.address : QByteArray("unix:path=/nonexistent"));
    FileManagerTest test;
    return runGuiTest(argc, argv, &test);
}

#include "tst_filemanager.moc"
