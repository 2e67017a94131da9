// The context-menu setting of the settings dialog's general page as a user
// turns it on and off: OK with the box checked writes the desktop entry and
// the file-manager actions into the user's data and config folders (here the
// test's own), each calling dravik-open beside the program; OK with it clear
// removes exactly those files and leaves the user's others.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "resources/commandids.h"
#include "app/frame/mainframe.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

// standard
#include <memory>

namespace {

// Every file the setting writes, under the data folder ("data/") or the
// config folder ("config/") of the test's home.
const QStringList kFiles = {
    QStringLiteral("data/applications/dravik-open.desktop"),
    QStringLiteral("data/kio/servicemenus/dravik-open.desktop"),
    QStringLiteral("data/kio/servicemenus/dravik-compare.desktop"),
    QStringLiteral("data/nemo/actions/dravik-open.nemo_action"),
    QStringLiteral("data/nemo/actions/dravik-compare.nemo_action"),
    QStringLiteral("data/nautilus/scripts/用 Dravik 打开"),
    QStringLiteral("data/nautilus/scripts/用 Dravik 比较"),
    QStringLiteral("config/caja/scripts/用 Dravik 打开"),
    QStringLiteral("config/caja/scripts/用 Dravik 比较"),
};

QString inHome(const QString& relative) { return QDir(testHome()).filePath(relative); }

void removeAll()
{
    QDir(inHome(QStringLiteral("data"))).removeRecursively();
    QDir(inHome(QStringLiteral("config"))).removeRecursively();
}

}  // namespace

class ContextMenuTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

    // 选项 > 设置, the box of the context menu set to on, then OK.
    bool setContextMenu(bool on)
    {
        ModalDriver driver([on](QDialog* dialog) {
            QCheckBox* box = control<QCheckBox>(dialog, 1135);
            if (box->isChecked() != on) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            }
            QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        menuEntry(m_app->mainFrame(), QStringLiteral("menu129Options"), cmd::Settings)->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

private slots:
    void init()
    {
        removeAll();
        m_app = startTestProgram("/dravik-test-contextmenu-none");
        if (!m_app->openDocumentFile(writeFile(m_dir.filePath(QStringLiteral("any.bin")), "abc")))
            qFatal("cannot open a document");
    }
    void cleanup()
    {
        m_app.reset();
        removeAll();
    }

    // The setting is on by default; that alone registers nothing: not the
    // start, not Cancel, not the exit.
    void onlyOkWritesNothingAtStartCancelOrExit()
    {
        ModalDriver driver([](QDialog* dialog) { QTest::mouseClick(control<QPushButton>(dialog, 2), Qt::LeftButton); });
        menuEntry(m_app->mainFrame(), QStringLiteral("menu129Options"), cmd::Settings)->trigger();
        QCOMPARE(driver.opened, 1);
        m_app.reset();
        QVERIFY(!QFileInfo::exists(inHome(QStringLiteral("data"))));
        QVERIFY(!QFileInfo::exists(inHome(QStringLiteral("config"))));
    }

    void okWithTheBoxOnWritesTheEntriesCallingTheHelper()
    {
        QVERIFY(setContextMenu(true));
        const QString helper = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dravik-open"));
        for (const QString& file : kFiles) {
            QVERIFY2(QFileInfo::exists(inHome(file)), qPrintable(file));
            QVERIFY2(readFile(inHome(file)).contains(helper.toUtf8()), qPrintable(file));
        }
        const QByteArray entry = readFile(inHome(kFiles.first()));
        QVERIFY(entry.contains("\nMimeType=application/octet-stream;\n"));
        QVERIFY(entry.contains("\nName=Compare with Dravik\nName[zh_CN]=用 Dravik 比较\n"));
        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validate.isEmpty())
            return;
        QProcess checker;
        checker.setProcessChannelMode(QProcess::MergedChannels);
        checker.start(validate, {inHome(kFiles.first())});
        QVERIFY(checker.waitForFinished());
        const QByteArray complaints = checker.readAll();
        QVERIFY2(checker.exitCode() == 0 && !complaints.contains("error:") && !complaints.contains("warning:"),
                 complaints.constData());
    }

    void okWithTheBoxOffRemovesExactlyThoseFiles()
    {
        QVERIFY(setContextMenu(true));
        const QString other = writeFile(inHome(QStringLiteral("data/applications/other.desktop")), "[Desktop Entry]\n");
        QVERIFY(setContextMenu(false));
        for (const QString& file : kFiles)
            QVERIFY2(!QFileInfo::exists(inHome(file)), qPrintable(file));
        QVERIFY(QFileInfo::exists(other));
        // And on again: back as before.
        QVERIFY(setContextMenu(true));
        for (const QString& file : kFiles)
            QVERIFY2(QFileInfo::exists(inHome(file)), qPrintable(file));
    }
};

DRAVIK_GUI_TEST_MAIN(ContextMenuTest)
#include "tst_contextmenu.moc"
