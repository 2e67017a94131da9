// The export command as a user meets it: 文件 > 输出..., the dialog with its
// three pages and remembered values, the export through the progress dialog
// (compared byte for byte with what dravik-cli writes for the same options),
// a cancel that leaves nothing behind, and Copy as C / Java source following
// what the dialog stored.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "jobs/ui/progressdialog.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "settings/globalsettings.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

// standard
#include <functional>
#include <memory>

namespace {

const QString kFileMenu = QStringLiteral("menu129File");

void click(QWidget* dialog, int id) { QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton); }

// Shows page index by its tree item, as a click in the tree does.
QWidget* showPage(QDialog* dialog, int index)
{
    QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
    tree->setCurrentItem(tree->topLevelItem(index));
    return control<QWidget>(dialog, 133 + index);
}

// What a page's fields are set to; an empty name leaves the name field alone.
struct PageChoice {
    int page = 0;
    QString line = QStringLiteral("16");
    int group = 0;
    int order = 0;
    QString name;
    bool crlf = false;  // the text page's CR LF line ends
};

void fillPage(QDialog* dialog, const PageChoice& choice)
{
    QWidget* page = showPage(dialog, choice.page);
    control<QComboBox>(page, 1017)->setEditText(choice.line);
    control<QComboBox>(page, 1018)->setCurrentIndex(choice.group);
    if (choice.page == 0)
        control<QCheckBox>(page, 1106)->setChecked(choice.crlf);
    if (choice.page != 0) {
        control<QComboBox>(page, 1105)->setCurrentIndex(choice.order);
        if (!choice.name.isNull())
            control<QLineEdit>(page, 1100)->setText(choice.name);
    }
}

// The banner's time line differs from run to run.
QByteArray withoutTime(QByteArray text)
{
    const int at = text.indexOf("// time: ");
    if (at >= 0)
        text.remove(at, text.indexOf('\n', at) - at);
    return text;
}

QByteArray hexBytes(const char* hex) { return QByteArray::fromHex(hex); }

QByteArray sequence(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }

    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    // Opens the dialog from the file menu and acts on it; true when it
    // opened once and the action closed it.
    bool runExport(const std::function<void(QDialog*)>& action)
    {
        ModalDriver driver(action);
        menuEntry(frame(), kFileMenu, cmd::Export)->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

    // The export to path of the page choice, with OK.
    bool exportTo(const QString& path, const PageChoice& choice, bool selection = false)
    {
        return runExport([&](QDialog* dialog) {
            fillPage(dialog, choice);
            control<QLineEdit>(dialog, 1099)->setText(path);
            control<QRadioButton>(dialog, selection ? 1014 : 1015)->setChecked(true);
            click(dialog, 1);
        });
    }

    // The command line in the language of the test's interface, whatever the
    // machine's locale: both must write the same bytes in the same language.
    static QProcessEnvironment cliEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_MESSAGES"));
        const bool english = uiLanguage() == UiLanguage::English;
        environment.insert(QStringLiteral("LC_ALL"),
                           english ? QStringLiteral("en_US.UTF-8") : QStringLiteral("zh_CN.UTF-8"));
        return environment;
    }

    // What dravik-cli export writes to out for these arguments.
    static QByteArray cliExport(const QString& input, const QString& out, const QStringList& arguments)
    {
        QProcess cli;
        cli.setProcessEnvironment(cliEnvironment());
        cli.start(QStringLiteral(DRAVIK_CLI_PATH),
                  QStringList{QStringLiteral("export")} + arguments + QStringList{input, QStringLiteral("-o"), out});
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
            qFatal("dravik-cli failed: %s", cli.readAllStandardError().constData());
        return readFile(out);
    }

    int64_t stored(const char* section, const char* key) const
    {
        return globalCfg().profile().GetInt(section, key, -99);
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-export-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
        globalSettings() = GlobalSettings();
    }

    void theCommandNeedsADocumentWithBytes()
    {
        QVERIFY(frame()->commands()->run(cmd::FileNew));
        QAction* entry = menuEntry(frame(), kFileMenu, cmd::Export);
        QCOMPARE(entry->text(), QStringLiteral("输出(&T)..."));
        QVERIFY(!entry->isEnabled());
        open("any.bin", "abc");
        QVERIFY(menuEntry(frame(), kFileMenu, cmd::Export)->isEnabled());
    }

    // The design's examples through the dialog, each compared with what
    // dravik-cli writes for the same options.
    void theExportIsWhatTheCommandLineWrites_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offsetDigits");
        QTest::addColumn<bool>("hexOffsets");
        QTest::addColumn<QStringList>("cli");
        QTest::addColumn<QByteArray>("expectedTail");

        // The short line of 20 bytes: four pairs, then the missing twelve as
        // blanks, so that the columns line up with the full line above.
        // A text dump's lines end in LF, C and Java sources' in CR LF.
        const QByteArray shortLine = "\t10 11 12 13 " + QByteArray(36, ' ') + "\t...." + QByteArray(12, ' ') + "\n";
        QTest::newRow("text dump, 20 bytes") << sequence(20) << 0 << "16" << 0 << 0 << QString() << 8 << true
            << QStringList{"--format", "text"} << QByteArray("00000010" + shortLine);
        QTest::newRow("groups of 4") << sequence(20) << 0 << "16" << 2 << 0 << QString() << 8 << true
            << QStringList{"--format", "text", "--unit", "4"}
            << QByteArray("00000010\t10111213 " + QByteArray(27, ' ') + "\t...." + QByteArray(12, ' ') + "\n");
        QTest::newRow("32 bytes in two lines") << sequence(32) << 0 << "16" << 0 << 0 << QString() << 8 << true
            << QStringList{"--format", "text"}
            << QByteArray("00000010\t10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F \t................\n");
        QTest::newRow("16 decimal digits") << sequence(20) << 0 << "16" << 0 << 0 << QString() << 16 << false
            << QStringList{"--format", "text", "--offset-digits", "16", "--decimal-offsets"}
            << QByteArray("0000000016" + shortLine);
        QTest::newRow("C, 16 bit, little-endian") << hexBytes("010203") << 1 << "16" << 1 << 0 << "DataArray" << 8
            << true << QStringList{"--format", "c", "--unit", "2"}
            << QByteArray("unsigned short DataArray[3] =\r\n{\r\n\t0x0201,0x0003,\r\n};\r\n");
        QTest::newRow("C, 16 bit, big-endian") << hexBytes("010203") << 1 << "16" << 1 << 1 << "DataArray" << 8
            << true << QStringList{"--format", "c", "--unit", "2", "--big-endian"}
            << QByteArray("unsigned short DataArray[3] =\r\n{\r\n\t0x0102,0x03,\r\n};\r\n");
        QTest::newRow("C, 32 bit, 16 bytes") << sequence(16) << 1 << "16" << 2 << 1 << "DataArray" << 8 << true
            << QStringList{"--format", "c", "--unit", "4", "--big-endian"}
            << QByteArray("unsigned int DataArray[16] =\r\n{\r\n\t0x00010203,0x04050607,0x08090A0B,0x0C0D0E0F,"
                          "\r\n};\r\n");
        QTest::newRow("Java, bytes, 300 per line") << sequence(20) << 2 << "300" << 0 << 0 << "Bytes" << 8 << true
            << QStringList{"--format", "java", "--bytes-per-line", "300", "--name", "Bytes"}
            << QByteArray("byte Bytes[] =\r\n{\r\n\t0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0A,0x0B,"
                          "0x0C,0x0D,0x0E,0x0F,0x10,0x11,0x12,0x13,\r\n};\r\n");
    }

    void theExportIsWhatTheCommandLineWrites()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, page);
        QFETCH(QString, line);
        QFETCH(int, group);
        QFETCH(int, order);
        QFETCH(QString, name);
        QFETCH(int, offsetDigits);
        QFETCH(bool, hexOffsets);
        QFETCH(QStringList, cli);
        QFETCH(QByteArray, expectedTail);
        globalSettings().lenAddrOffset = offsetDigits;
        globalSettings().isOffsetInHex = hexOffsets ? 1 : 0;
        open("input.bin", bytes);
        const QString out = m_dir.filePath(QStringLiteral("out.txt"));
        const QByteArray fromCli = cliExport(m_dir.filePath(QStringLiteral("input.bin")), out, cli);

        QVERIFY(exportTo(out, {page, line, group, order, name}));
        const QByteArray exported = readFile(out);
        QVERIFY2(exported.endsWith(expectedTail), exported.constData());
        QCOMPARE(withoutTime(exported), withoutTime(fromCli));
        // The banner names the document's file, not the one written.
        const QByteArray lineEnd = page == 0 ? "\n" : "\r\n";
        const QString input = m_dir.filePath(QStringLiteral("input.bin"));
        QVERIFY2(exported.contains("// Source File: " + input.toUtf8() + lineEnd), exported.constData());
        QVERIFY(!exported.contains("http"));
        QVERIFY(m_messages->shown.empty());
    }

    // The selection, as the command line's offset and length.
    void theSelectionIsExported()
    {
        CChildFrame* child = open("input.bin", sequence(40));
        HexEditModel& doc = model(child);
        doc.selectRange(3, 36);
        const QString out = m_dir.filePath(QStringLiteral("selection.txt"));
        QVERIFY(exportTo(out, {0, "8", 0, 0, QString()}, true));
        const QByteArray fromCli = cliExport(m_dir.filePath(QStringLiteral("input.bin")),
                                             m_dir.filePath(QStringLiteral("cli.txt")),
                                             {"--format", "text", "--bytes-per-line", "8", "--offset", "3",
                                              "--length", "34"});
        QByteArray exported = readFile(out);
        QCOMPARE(withoutTime(exported), withoutTime(fromCli));
        QVERIFY(exported.contains("// Offset: 3/0x0000000000000003\n// Length: 34/0x0000000000000022\n"));
    }

    // The text page offers CR LF line ends; the choice is remembered and the
    // dialog opens with it. Control bytes never reach the text column.
    void crLfIsAChoiceOfTheTextPageAndRemembered()
    {
        open("controls.bin", QByteArray("A\tB\r\n\x1b\x7f\x00Z", 9));
        const QString out = m_dir.filePath(QStringLiteral("crlf.txt"));
        QVERIFY(exportTo(out, {0, "16", 0, 0, QString(), true}));
        const QByteArray written = readFile(out);
        QVERIFY2(written.endsWith("00000000\t41 09 42 0D 0A 1B 7F 00 5A " + QByteArray(21, ' ') + "\tA.B.....Z"
                                  + QByteArray(7, ' ') + "\r\n"),
                 written.constData());
        QCOMPARE(written.count("\n"), written.count("\r\n"));
        QCOMPARE(stored(profile::SEC_EXPORTTEXT_CFG, "CrLf"), int64_t(1));
        bool shownChecked = false;
        QVERIFY(runExport([&](QDialog* dialog) {
            shownChecked = control<QCheckBox>(showPage(dialog, 0), 1106)->isChecked();
            click(dialog, 2);
        }));
        QVERIFY(shownChecked);

        QVERIFY(exportTo(out, {0, "16", 0, 0, QString(), false}));
        QVERIFY(!readFile(out).contains('\r'));
        QCOMPARE(stored(profile::SEC_EXPORTTEXT_CFG, "CrLf"), int64_t(0));
    }

    void withoutASelectionTheWholeDocumentIsChosen()
    {
        open("any.bin", "abc");
        QVERIFY(runExport([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("输出"));
            QVERIFY(!control<QRadioButton>(dialog, 1014)->isEnabled());
            QVERIFY(control<QRadioButton>(dialog, 1015)->isChecked());
            QStringList titles;
            QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                titles << tree->topLevelItem(i)->text(0);
            QCOMPARE(titles, (QStringList{"文本", "C 码源", "Java 码源"}));
            // The byte order matters only for elements wider than 8 bits.
            QWidget* c = showPage(dialog, 1);
            QVERIFY(!control<QComboBox>(c, 1105)->isEnabled());
            control<QComboBox>(c, 1018)->setCurrentIndex(2);
            QVERIFY(control<QComboBox>(c, 1105)->isEnabled());
            QCOMPARE(control<QLineEdit>(c, 1100)->text(), QStringLiteral("DataArray"));
            click(dialog, 2);
        }));
    }

    void anEmptyPathIsAskedForAndTheDialogStaysOpen()
    {
        open("any.bin", "abc");
        bool stayedOpen = false;
        QVERIFY(runExport([&](QDialog* dialog) {
            control<QLineEdit>(dialog, 1099)->setText(QStringLiteral("   "));
            click(dialog, 1);
            stayedOpen = dialog->isVisible();
            dialog->reject();
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, std::string("请设置导出的文件."));
        QCOMPARE(stored(profile::SEC_DLGEXPORT_CFG, "SelPage"), -99);
    }

    // The path is exported trimmed (and written to the store as typed, which
    // gives it back without the blanks); the dialog reopens on the page of
    // the last OK, not the one shown before Cancel.
    void thePageAndPathOfTheLastOkAreRemembered()
    {
        open("any.bin", "abcdef");
        const QString out = m_dir.filePath(QStringLiteral("remembered.c"));
        QVERIFY(runExport([&](QDialog* dialog) {
            fillPage(dialog, {1, "10", 2, 1, ""});
            control<QLineEdit>(dialog, 1099)->setText(QStringLiteral("  ") + out + QStringLiteral(" "));
            click(dialog, 1);
        }));
        QVERIFY(readFile(out).endsWith("unsigned int [6] =\r\n{\r\n\t0x61626364,0x6566,\r\n};\r\n"));
        QCOMPARE(stored(profile::SEC_EXPORTC_CFG, "Line"), 8);

        QVERIFY(runExport([&](QDialog* dialog) {
            QCOMPARE(control<QTreeWidget>(dialog, 1016)->currentItem()->text(0), QStringLiteral("C 码源"));
            QWidget* c = control<QWidget>(dialog, 134);
            QVERIFY(c->isVisible());
            QCOMPARE(control<QComboBox>(c, 1017)->currentText(), QStringLiteral("8"));
            QCOMPARE(control<QComboBox>(c, 1018)->currentIndex(), 2);
            QCOMPARE(control<QComboBox>(c, 1105)->currentIndex(), 1);
            // The empty name was stored empty; it is shown as DataArray.
            QCOMPARE(control<QLineEdit>(c, 1100)->text(), QStringLiteral("DataArray"));
            QCOMPARE(control<QLineEdit>(dialog, 1099)->text(), out);
            showPage(dialog, 2);
            click(dialog, 2);
        }));
        QVERIFY(runExport([](QDialog* dialog) {
            QVERIFY(control<QWidget>(dialog, 134)->isVisible());
            click(dialog, 2);
        }));
    }

    // "保存设置" stores every page and keeps the dialog open; a Cancel after
    // it takes nothing back. Copy as C / Java source then use those values.
    void savedSettingsSurviveCancelAndReachTheClipboard()
    {
        CChildFrame* child = open("source.bin", "-012345-");
        QVERIFY(runExport([](QDialog* dialog) {
            fillPage(dialog, {0, "32", 1, 0, QString()});
            fillPage(dialog, {1, "4", 1, 1, "Table"});
            fillPage(dialog, {2, "3", 0, 0, "J"});
            click(dialog, 1013);
            QVERIFY(dialog->isVisible());
            click(dialog, 2);
        }));
        QCOMPARE(stored(profile::SEC_EXPORTTEXT_CFG, "Line"), 32);
        QCOMPARE(stored(profile::SEC_EXPORTTEXT_CFG, "Group"), 1);
        QCOMPARE(stored(profile::SEC_EXPORTJ_CFG, "Line"), 3);
        QCOMPARE(stored(profile::SEC_DLGEXPORT_CFG, "SelPage"), -99);

        model(child).selectRange(1, 6);
        QVERIFY(frame()->commands()->run(cmd::CopyAsC));
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(
            QStringLiteral("unsigned short Table[6] =\r\n{\r\n\t0x3031,0x3233,\r\n\t0x3435,\r\n};\r\n")));
        QVERIFY(frame()->commands()->run(cmd::CopyAsJava));
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(
            QStringLiteral("byte J[] =\r\n{\r\n\t0x30,0x31,0x32,\r\n\t0x33,0x34,0x35,\r\n};\r\n")));
    }

    void theBrowsedNameGetsTheTxtExtension()
    {
        open("any.bin", "abc");
        ScriptedFiles files;
        files.answer(m_dir.filePath(QStringLiteral("chosen")));
        QVERIFY(runExport([&](QDialog* dialog) {
            click(dialog, 1008);
            QCOMPARE(control<QLineEdit>(dialog, 1099)->text(), m_dir.filePath(QStringLiteral("chosen.txt")));
            click(dialog, 2);
        }));
    }

    // The export would rename a new file over the one the document reads.
    void theDocumentsOwnFileIsRefused()
    {
        open("own.bin", "abc");
        const QString own = m_dir.filePath(QStringLiteral("own.bin"));
        QVERIFY(exportTo(own, {0, "16", 0, 0, QString()}));
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QVERIFY2(QString::fromStdString(m_messages->shown[0].text).contains(own),
                 m_messages->shown[0].text.c_str());
        QCOMPARE(readFile(own), QByteArray("abc"));
    }

    // A gibibyte (a sparse file: nothing on the disk) cancelled as soon as the
    // progress dialog shows: the old file stays as it was and no half export
    // or temporary file is left beside it.
    void aCancelledExportLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("new file") << false;
        QTest::newRow("old file kept") << true;
    }

    void aCancelledExportLeavesNothingBehind()
    {
        QFETCH(bool, oldFile);
        QTemporaryDir outDir;
        const QString out = outDir.filePath(QStringLiteral("large.txt"));
        if (oldFile)
            writeFile(out, "old export");
        const QString path = m_dir.filePath(QStringLiteral("large.bin"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(1) << 30));
        }
        QVERIFY(m_app->openDocumentFile(path));
        QtJobRunner& runner = QtJobRunner::of(frame());
        int progressShown = 0;
        connect(runner.dialog(), &ProgressDialog::opened, runner.dialog(), [&] {
            ++progressShown;
            runner.dialog()->cancelButton()->click();
        }, Qt::QueuedConnection);
        QVERIFY(exportTo(out, {0, "16", 0, 0, QString()}));
        disconnect(runner.dialog(), &ProgressDialog::opened, runner.dialog(), nullptr);
        QCOMPARE(progressShown, 1);
        QCOMPARE(runner.status().title(), std::string("正在输出..."));
        QVERIFY(runner.status().cancelled());
        const QStringList left = QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, oldFile ? QStringList{"large.txt"} : QStringList{});
        if (oldFile)
            QCOMPARE(readFile(out), QByteArray("old export"));
        QVERIFY(m_messages->shown.empty());
    }
};

DRAVIK_GUI_TEST_MAIN(ExportTest)
#include "tst_export.moc"
