// One file is one document and one window, however it is reached: another
// spelling of its path, a symbolic link, a second name (hard link), the
// command line of this start, or a hand-over from a second start.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/handover.h"
#include "app/frame/mainframe.h"
#include "settings/fileerrortext.h"
#include "settings/globalsettings.h"
#include "platform/sharedmemory.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QDir>
#include <QFile>
#include <QMdiArea>

// standard
#include <cerrno>
#include <cstdio>
#include <unistd.h>

class SameFileTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_serial = 0;

    std::string uniqueBlock() { return "/dravik-samefile-" + std::to_string(getpid()) + "-" + std::to_string(++m_serial); }
    QString uniqueServer() { return QStringLiteral("dravik-samefile-%1-%2").arg(getpid()).arg(++m_serial); }

    CDravikApp::Options options(const QStringList& files = {})
    {
        CDravikApp::Options o;
        o.files = files;
        o.handOverBlock = uniqueBlock();
        o.listen = false;
        return o;
    }
    // The ways to name dir/data.bin other than its own path.
    QString otherName(const QString& how)
    {
        const QString target = m_dir.filePath(QStringLiteral("data.bin"));
        if (how == QLatin1String("dot segments"))
            return m_dir.path() + QStringLiteral("/./sub/../data.bin");
        if (how == QLatin1String("doubled slashes"))
            return m_dir.path() + QStringLiteral("//data.bin");
        if (how == QLatin1String("symbolic link")) {
            const QString link = m_dir.filePath(QStringLiteral("link.bin"));
            QFile::remove(link);
            return QFile::link(target, link) ? link : QString();
        }
        if (how == QLatin1String("link to the folder")) {
            const QString folderLink = m_dir.filePath(QStringLiteral("folderlink"));
            QFile::remove(folderLink);
            return QFile::link(m_dir.path(), folderLink) ? folderLink + QStringLiteral("/data.bin") : QString();
        }
        if (how == QLatin1String("second name")) {
            const QString second = m_dir.filePath(QStringLiteral("second-name.bin"));
            QFile::remove(second);
            return ::link(qPrintable(target), qPrintable(second)) == 0 ? second : QString();
        }
        if (how == QLatin1String("relative path")) {
            return QDir::current().relativeFilePath(target);
        }
        return QString();
    }

private slots:
    void init()
    {
        resetStoredSettings();
        globalSettings() = GlobalSettings();
        globalSettings().showNoPageAtStart = 1;
        QDir(m_dir.path()).mkpath(QStringLiteral("sub"));
    }

    void theSameFileByAnotherPathIsTheOpenWindow_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how :
             {"dot segments", "doubled slashes", "symbolic link", "link to the folder", "second name", "relative path"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void theSameFileByAnotherPathIsTheOpenWindow()
    {
        QFETCH(QString, how);
        const QString path = writeFile(m_dir.filePath(QStringLiteral("data.bin")), "0123456789");
        const QString other = otherName(how);
        QVERIFY(!other.isEmpty());
        QVERIFY(other != path);
        CDravikApp app(options());
        QVERIFY(app.initInstance());
        CChildFrame* first = app.openDocumentFile(path);
        QVERIFY(first != nullptr);
        // Another window in front, so that finding the first one shows.
        CChildFrame* unrelated = app.openDocumentFile(writeFile(m_dir.filePath(QStringLiteral("other.bin")), "x"));
        QVERIFY(unrelated != nullptr && unrelated != first);
        QCOMPARE(app.activeDocument(), unrelated);

        QCOMPARE(app.openDocumentFile(other), first);
        QCOMPARE(app.documents().size(), 2);
        QCOMPARE(app.activeDocument(), first);
        // The window keeps the name it was opened by.
        QCOMPARE(first->document()->title(), path);
    }

    // A file that is a different file by now (replaced under the same name)
    // is not the open document's: the identity is the open file's own.
    void aFileReplacedUnderTheSameNameIsNotTakenForTheOpenOne()
    {
        const QString path = writeFile(m_dir.filePath(QStringLiteral("replaced.bin")), "old");
        CDravikApp app(options());
        QVERIFY(app.initInstance());
        CChildFrame* first = app.openDocumentFile(path);
        QVERIFY(first != nullptr);
        const QString link = m_dir.filePath(QStringLiteral("replaced-link.bin"));
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        // Another program writes a new file and renames it over the old name.
        const QString fresh = writeFile(m_dir.filePath(QStringLiteral("fresh.tmp")), "new");
        QVERIFY(::rename(qPrintable(fresh), qPrintable(link.left(link.lastIndexOf('/')) + "/replaced.bin")) == 0);
        CChildFrame* second = app.openDocumentFile(link);
        QVERIFY(second != nullptr);
        QVERIFY(second != first);
        QCOMPARE(app.documents().size(), 2);
    }

    // The files named on the command line are looked up the same way: the
    // same file named twice opens once.
    void theCommandLineNamesTheSameFileOnce()
    {
        const QString path = writeFile(m_dir.filePath(QStringLiteral("data.bin")), "0123456789");
        const QString link = otherName(QStringLiteral("symbolic link"));
        CDravikApp app(options({path, link, otherName(QStringLiteral("dot segments"))}));
        QVERIFY(app.initInstance());
        QCOMPARE(app.documents().size(), 1);
        QCOMPARE(app.documents().first()->document()->title(), path);
    }

    // A second `dravik FILE` start hands its file to the running program,
    // which names it by its absolute path: the window the running program
    // opened from its own (relative) command line comes to the front.
    void aSecondStartOfAnOpenFileBringsItsWindowForward()
    {
        const QString path = writeFile(m_dir.filePath(QStringLiteral("data.bin")), "0123456789");
        const QString relative = otherName(QStringLiteral("relative path"));
        CDravikApp::Options o = options({relative});
        o.listen = true;
        o.serverName = uniqueServer();
        CDravikApp running(o);
        QVERIFY(running.initInstance());
        QCOMPARE(running.documents().size(), 1);
        CChildFrame* opened = running.documents().first();
        CChildFrame* unrelated = running.openDocumentFile(writeFile(m_dir.filePath(QStringLiteral("b.bin")), "b"));
        QCOMPARE(running.activeDocument(), unrelated);

        CDravikApp::Options second = o;
        second.files = {otherName(QStringLiteral("symbolic link"))};
        CDravikApp starting(second);
        QVERIFY(starting.handOffToRunningInstance());
        QTRY_COMPARE(running.activeDocument(), opened);
        QCOMPARE(running.documents().size(), 2);
        platform::SharedMemory::remove(o.handOverBlock);
    }

    void aHandedOverListNamingAnOpenFileOpensNoSecondWindow()
    {
        const QString path = writeFile(m_dir.filePath(QStringLiteral("data.bin")), "0123456789");
        CDravikApp::Options o = options({path});
        CDravikApp app(o);
        QVERIFY(app.initInstance());
        handover::HandOverList list;
        list.names = {otherName(QStringLiteral("second name")).toStdString(),
                      otherName(QStringLiteral("dot segments")).toStdString()};
        QVERIFY(handover::put(o.handOverBlock, list));
        QVERIFY(app.readHandOver());
        QCOMPARE(app.documents().size(), 1);
        platform::SharedMemory::remove(o.handOverBlock);
    }

    // A document that could not be opened says which file and why, and
    // makes no window.
    void aFileThatCannotBeOpenedIsToldWithItsReason()
    {
        ScriptedMessages messages;
        CDravikApp app(options());
        QVERIFY(app.initInstance());
        const QString missing = m_dir.filePath(QStringLiteral("missing.bin"));
        QVERIFY(app.openDocumentFile(missing) == nullptr);
        QVERIFY(app.openDocumentFile(m_dir.filePath(QStringLiteral("sub"))) == nullptr);
        QCOMPARE(app.documents().size(), 0);
        QCOMPARE(messages.shown.size(), size_t(2));
        const QString gone = QString::fromStdString(messages.shown[0].text);
        QVERIFY2(gone.contains(missing) && gone.contains(QString::fromStdString(fileErrorText(ENOENT))), qPrintable(gone));
        const QString folder = QString::fromStdString(messages.shown[1].text);
        QVERIFY2(folder.contains(QString::fromStdString(fileErrorText(EISDIR))), qPrintable(folder));
    }
};

DRAVIK_GUI_TEST_MAIN(SameFileTest)
#include "tst_samefile.moc"
