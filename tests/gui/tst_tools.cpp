// The Tools commands as a user reaches them in the running program: 工具 >
// 计算器 and 记事本 with and without a document, each starting a stand-in
// program found on PATH (or telling the user there is none), and 文件 > 属性
// falling back to the program's own dialog when no file manager answers on
// the session bus (the test program points the bus at nothing).

// own
#include "app/dravikapp.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

// standard
#include <cstdlib>
#include <memory>

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
public:
    // m_had separates an unset variable from one set to empty, since qgetenv returns an empty
    // value for both.
    EnvironmentValue(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        // Puts the old value back, or removes the variable if it was not set before.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not copied, so the name must outlive the object. Every caller here
    // passes a string literal.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A stand-in program: writes its argument count and arguments, one a line,
// to record, then creates marker.
void writeRecordingProgram(const QString& path, const QString& record, const QString& marker,
                           QFile::Permissions permissions)
{
    // The script writes the argument count, then each argument on its own line, to the record
    // file. Only after that does it create the empty marker, so once the marker exists the record
    // is complete.
    writeFile(path, QStringLiteral("#!/bin/sh\n"
                                   "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '%1'\n"
                                   ": > '%2'\n")
                        .arg(record, marker)
                        .toUtf8());
    if (!QFile::setPermissions(path, permissions))
        qFatal("cannot set the permissions of %s", qPrintable(path));
}

const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions kNotExecutable = QFile::ReadOwner | QFile::WriteOwner;

}  // namespace

class ToolsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_files;
    // Being the only folder on PATH, this one decides which programs the commands can find.
    std::unique_ptr<QTemporaryDir> m_bin;      // the only folder on PATH
    std::unique_ptr<QTemporaryDir> m_runtime;  // XDG_RUNTIME_DIR, so the session's own stays untouched
    // The saved values are restored in cleanup before the folders they point to are deleted.
    std::unique_ptr<EnvironmentValue> m_path;
    std::unique_ptr<EnvironmentValue> m_runtimeValue;
    std::unique_ptr<CDravikApp> m_app;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    QString record() const { return m_files.filePath(QStringLiteral("arguments")); }
    QString marker() const { return m_files.filePath(QStringLiteral("started")); }
    // Where the text editor command makes its new files (in the program's data folder).
    static QString notesFolder() { return QDir(testHome()).filePath(QStringLiteral("notes")); }

    // Looks up the action for command id in the named menu through menuEntry.
    QAction* entry(const char* menuName, int id) const
    {
        return menuEntry(frame(), QString::fromLatin1(menuName), id);
    }

    // The menu of the Tools commands, with a document open when asked.
    const char* toolsMenu(bool withDocument)
    {
        // Without a document the Tools entries sit under one menu name. Opening any.bin switches
        // the lookup to the menu that has a document open.
        if (!withDocument)
            return "menu128Tools";
        if (!m_app->openDocumentFile(writeFile(m_files.filePath(QStringLiteral("any.bin")), "abc")))
            qFatal("cannot open any.bin");
        return "menu129Tools";
    }

private slots:
    void init()
    {
        // Removing the previous test's record and marker keeps QTRY_VERIFY from passing on stale
        // files.
        QFile::remove(record());
        QFile::remove(marker());
        m_bin = std::make_unique<QTemporaryDir>();
        m_runtime = std::make_unique<QTemporaryDir>();
        // PATH is replaced outright, not extended, so system programs of the same name stay out of
        // reach.
        m_path = std::make_unique<EnvironmentValue>("PATH", m_bin->path().toUtf8());
        m_runtimeValue = std::make_unique<EnvironmentValue>("XDG_RUNTIME_DIR", m_runtime->path().toUtf8());
        // Clears the notes folder so file listings start from nothing.
        QDir(notesFolder()).removeRecursively();
        // The program starts only after the environment is set, so it inherits the test PATH and
        // runtime folder.
        m_app = startTestProgram("/dravik-test-tools-none");
    }

    void cleanup()
    {
        // The reverse of init: the program goes first, then the environment is restored, then the
        // folders are removed.
        m_app.reset();
        m_runtimeValue.reset();
        m_path.reset();
        m_runtime.reset();
        m_bin.reset();
    }

    void theToolsAreInTheToolbar()
    {
        QToolBar* tools = frame()->toolBar(163);
        QVERIFY(tools->actions().contains(frame()->commands()->action(cmd::Calculator)));
        QVERIFY(tools->actions().contains(frame()->commands()->action(cmd::Notepad)));
    }

    void theCalculatorStartsWithNoArguments_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::newRow("no document") << false;
        QTest::newRow("a document open") << true;
    }

    // A calculator must start with no arguments whether or not a document is open.
    void theCalculatorStartsWithNoArguments()
    {
        QFETCH(bool, withDocument);
        // kcalc is one of the names listed in the warning shown when no calculator is found.
        writeRecordingProgram(m_bin->filePath(QStringLiteral("kcalc")), record(), marker(), kExecutable);
        ScriptedMessages messages;
        QAction* calculator = entry(toolsMenu(withDocument), cmd::Calculator);
        QCOMPARE(calculator->text(), QStringLiteral("计算器(&C)"));
        QVERIFY(calculator->isEnabled());
        calculator->trigger();
        // QTRY_VERIFY polls, because the program runs as a separate process and the marker appears
        // some time later.
        QTRY_VERIFY(QFile::exists(marker()));
        // "0" on one line is an argument count of zero, with no argument lines after it.
        QCOMPARE(readFile(record()), QByteArray("0\n"));
        QVERIFY(messages.shown.empty());
    }

    // Reuses the rows of the calculator test: no document and one document open.
    void withoutACalculatorTheUserIsToldAndNothingStarts_data() { theCalculatorStartsWithNoArguments_data(); }

    void withoutACalculatorTheUserIsToldAndNothingStarts()
    {
        QFETCH(bool, withDocument);
        // A calculator's name that cannot be run is no calculator.
        writeRecordingProgram(m_bin->filePath(QStringLiteral("kcalc")), record(), marker(), kNotExecutable);
        ScriptedMessages messages;
        entry(toolsMenu(withDocument), cmd::Calculator)->trigger();
        // A single warning is shown; no second message follows it.
        QCOMPARE(int(messages.shown.size()), 1);
        QCOMPARE(QString::fromStdString(messages.shown.front().text),
                 QStringLiteral("找不到计算器程序 (gnome-calculator, kcalc, galculator, qalculate-gtk, xcalc)."));
        QCOMPARE(messages.shown.front().title, std::string("Warning"));
        // Gives a wrongly started program 100 ms to create its marker before checking that none
        // exists.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker()));
    }

    void theTextEditorOpensANewEmptyTextFile_data() { theCalculatorStartsWithNoArguments_data(); }

    void theTextEditorOpensANewEmptyTextFile()
    {
        QFETCH(bool, withDocument);
        writeRecordingProgram(m_bin->filePath(QStringLiteral("xdg-open")), record(), marker(), kExecutable);
        ScriptedMessages messages;
        QAction* editor = entry(toolsMenu(withDocument), cmd::Notepad);
        QCOMPARE(editor->text(), QStringLiteral("记事本(&P)"));
        QVERIFY(editor->isEnabled());
        editor->trigger();
        QTRY_VERIFY(QFile::exists(marker()));
        const QStringList lines = QString::fromUtf8(readFile(record())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two lines: the count "1", then the path of the new file.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("1"));
        const QFileInfo file(lines.at(1));
        // The new file is created empty in the notes folder under the default name, before the
        // editor is started.
        QCOMPARE(file.absolutePath(), notesFolder());
        QCOMPARE(file.fileName(), QStringLiteral("新建文本文档.txt"));
        QVERIFY(file.isFile());
        QCOMPARE(file.size(), 0);
        QVERIFY(messages.shown.empty());
    }

    void withoutATextEditorTheUserIsTold()
    {
        // VISUAL is set to empty, and the fresh bin folder holds no xdg-open, so no editor can be
        // found.
        EnvironmentValue visual("VISUAL", "");
        ScriptedMessages messages;
        const QStringList before = QDir(notesFolder()).entryList(QDir::Files);
        entry(toolsMenu(false), cmd::Notepad)->trigger();
        QCOMPARE(int(messages.shown.size()), 1);
        QVERIFY(QString::fromStdString(messages.shown.front().text).startsWith(QStringLiteral("找不到文本编辑器")));
        // No file is left behind in the notes folder when no editor starts.
        QCOMPARE(QDir(notesFolder()).entryList(QDir::Files), before);
    }

    void propertiesWithoutAFileManagerShowTheProgramsOwnDialog()
    {
        // 1234 bytes divided by 1024 is about 1.205, shown rounded as 1.21 KB.
        const QString path = writeFile(m_files.filePath(QStringLiteral("facts.bin")), QByteArray(1234, 'x'));
        QVERIFY(m_app->openDocumentFile(path));
        QAction* properties = entry("menu129File", cmd::Properties);
        QCOMPARE(properties->text(), QStringLiteral("属性"));
        QVERIFY(properties->isEnabled());

        CMainFrame* mainFrame = frame();
        QString shownPath, shownSize, shownPermissions;
        ModalDriver driver([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("属性"));
            // The dialog is parented to the main frame and has no minimize or maximize buttons.
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(mainFrame));
            QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            shownPath = dialog->findChild<QLineEdit*>(QStringLiteral("propertiesPath"))->text();
            shownSize = dialog->findChild<QLineEdit*>(QStringLiteral("propertiesSize"))->text();
            shownPermissions = dialog->findChild<QLineEdit*>(QStringLiteral("propertiesPermissions"))->text();
            // Every one of these fields must exist, be read-only and show some text.
            for (const char* name : {"propertiesModified", "propertiesAccessed", "propertiesChanged",
                                     "propertiesOwner", "propertiesGroup"}) {
                auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(field != nullptr && field->isReadOnly() && !field->text().isEmpty(), name);
            }
            QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        properties->trigger();
        // QTRY_COMPARE waits, because the dialog may open only after trigger returns.
        QTRY_COMPARE(driver.opened, 1);
        QVERIFY(!driver.leftOpen);
        QCOMPARE(shownPath, QFileInfo(path).absoluteFilePath());
        QCOMPARE(shownSize, QStringLiteral("1,234 字节 (1.21 KB)"));
        // Only the owner's three permission characters are checked.
        QCOMPARE(shownPermissions.left(3), QStringLiteral("rw-"));
    }

    void propertiesAreDisabledForANewUnsavedDocument()
    {
        // Before any document exists, Properties is disabled.
        QVERIFY(!frame()->commands()->action(cmd::Properties)->isEnabled());
        // File > New creates an untitled document that has no file on disk.
        entry("menu128File", cmd::FileNew)->trigger();
        QTRY_COMPARE(int(m_app->documents().size()), 1);
        // With no file behind the document, Properties stays disabled.
        QVERIFY(!entry("menu129File", cmd::Properties)->isEnabled());
    }
};

int main(int argc, char** argv)
{
    // No session bus: the file manager never answers.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dravik-test-bus");
    ToolsTest test;
    return runGuiTest(argc, argv, &test);
}

#include "tst_tools.moc"
