// The find, go-to, compare, bookmark and export interface in English: every
// dialog (each page of those that have pages) and pane of those areas opened
// as a user opens them, through the menus, with no text left in Chinese or
// empty; the lists and a question of their own in English.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "bookmarks/ui/bookmarkpane.h"
#include "core/disktarget.h"
#include "core/hexeditmodel.h"
#include "resources/commandids.h"
#include "search/ui/wrapquestiondialog.h"
#include "tests/gui/guitestsupport.h"
#include "widgets/treelistctrl.h"

// Qt
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTreeWidget>

// standard
#include <functional>
#include <memory>

namespace {

const QString kFileMenu = QStringLiteral("menu129File");
const QString kSearchMenu = QStringLiteral("menu129Search");
const QString kBookmarkMenu = QStringLiteral("menu129Bookmarks");

// The untranslated texts, one per line, for a failure message.
QByteArray listed(const QStringList& texts) { return texts.join(QLatin1Char('\n')).toUtf8(); }

// The banner's time line differs from run to run.
QByteArray withoutTime(QByteArray text)
{
    const int at = text.indexOf("// time: ");
    if (at >= 0)
        text.remove(at, text.indexOf("\r\n", at) - at);
    return text;
}

QStringList itemTexts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

}  // namespace

class EnglishSearchTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }

    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }

    // Chooses the menu's entry and lets action work the dialog it opens
    // (a dialog the action leaves open is cancelled); true when exactly one
    // dialog opened.
    bool run(const QString& menu, int id, const std::function<void(QDialog*)>& action)
    {
        ModalDriver driver(action);
        QAction* entry = menuEntry(frame(), menu, id);
        if (!entry->isEnabled())
            return false;
        entry->trigger();
        return driver.opened == 1;
    }

    // The pane's window (its title and the column headers) once the pane is open.
    QStringList paneTexts(int paneId) const
    {
        if (!frame()->isPaneOpen(paneId))
            return {QStringLiteral("pane %1 not open").arg(paneId)};
        return chineseOrEmptyTexts(frame()->pane(paneId));
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-english-search-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
    }

    // Find, replace and their in-files forms, each options page shown in
    // turn by its find type.
    void findDialogsInEveryPage_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("find") << cmd::Find << QStringLiteral("Find");
        QTest::newRow("replace") << cmd::Replace << QStringLiteral("Replace");
        QTest::newRow("find in files") << cmd::FindInFiles << QStringLiteral("Find in Files");
        QTest::newRow("replace in files") << cmd::ReplaceInFiles << QStringLiteral("Replace in Files");
    }
    void findDialogsInEveryPage()
    {
        QFETCH(int, command);
        QFETCH(QString, title);
        open(QStringLiteral("a.bin"), QByteArray("abcdef"));
        QStringList found;
        QString shownTitle;
        QVERIFY(run(kSearchMenu, command, [&](QDialog* dialog) {
            shownTitle = dialog->windowTitle();
            QComboBox* types = control<QComboBox>(dialog, 1027);
            // Hexadecimal, text and the first of the number types: the three pages.
            for (int type : {0, 1, 2}) {
                types->setCurrentIndex(type);
                found << (chineseOrEmptyTexts(dialog) + clippedTexts(dialog));
            }
            found.removeDuplicates();
            dialog->reject();
        }));
        QCOMPARE(shownTitle, title);
        QVERIFY2(found.isEmpty(), listed(found));
    }

    void theFindTypesAndTheExportListsAreEnglish()
    {
        open(QStringLiteral("a.bin"), QByteArray("abcdef"));
        QStringList types;
        QVERIFY(run(kSearchMenu, cmd::Find, [&](QDialog* dialog) {
            types = itemTexts(control<QComboBox>(dialog, 1027)).mid(0, 3);
            dialog->reject();
        }));
        QCOMPARE(types, (QStringList{"Hex", "Text", "Unsigned Byte(8 bits)"}));

        QStringList groups;
        QStringList orders;
        QVERIFY(run(kFileMenu, cmd::Export, [&](QDialog* dialog) {
            QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
            tree->setCurrentItem(tree->topLevelItem(1));
            QWidget* page = control<QWidget>(dialog, 134);
            groups = itemTexts(control<QComboBox>(page, 1018));
            orders = itemTexts(control<QComboBox>(page, 1105));
            dialog->reject();
        }));
        QCOMPARE(groups, (QStringList{"8-bit", "16-bit", "32-bit", "64-bit"}));
        QCOMPARE(orders, (QStringList{"Little endian", "Big endian"}));
    }

    void goToInsertBlockAndCompare_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("go to") << kSearchMenu << cmd::GoTo << QStringLiteral("Go To...");
        QTest::newRow("insert block") << kSearchMenu << cmd::InsertBlock << QStringLiteral("Insert Block");
        QTest::newRow("compare") << kFileMenu << cmd::Compare << QStringLiteral("Compare Files");
    }
    void goToInsertBlockAndCompare()
    {
        QFETCH(QString, menu);
        QFETCH(int, command);
        QFETCH(QString, title);
        open(QStringLiteral("a.bin"), QByteArray("abcdef"));
        QStringList found;
        QString shownTitle;
        QVERIFY(run(menu, command, [&](QDialog* dialog) {
            shownTitle = dialog->windowTitle();
            found = (chineseOrEmptyTexts(dialog) + clippedTexts(dialog));
            dialog->reject();
        }));
        QCOMPARE(shownTitle, title);
        QVERIFY2(found.isEmpty(), listed(found));
    }

    // Go to sector needs a disk: an image file shown as one.
    void goToSector()
    {
        const QString image = writeFile(m_dir.filePath(QStringLiteral("disk.img")), QByteArray(8 * 512, 'x'));
        CChildFrame* child = open(QStringLiteral("x.bin"), QByteArray("x"));
        DiskTarget disk;
        disk.name = image.toStdString();
        const DiskGeometry geometry{8 * 512, 8, 512};
        QVERIFY(child->document()->onOpenDocument(image, &disk, &geometry));
        QStringList found;
        QString shownTitle;
        QVERIFY(run(QStringLiteral("menu129Disk"), cmd::GoToSector, [&](QDialog* dialog) {
            shownTitle = dialog->windowTitle();
            found = (chineseOrEmptyTexts(dialog) + clippedTexts(dialog));
            dialog->reject();
        }));
        QCOMPARE(shownTitle, QStringLiteral("Go To Sector..."));
        QVERIFY2(found.isEmpty(), listed(found));
    }

    // The dialog to add a bookmark and to edit it, and the pane with its row.
    void bookmarkDialogAndPane()
    {
        open(QStringLiteral("a.bin"), QByteArray(64, 'a'));
        QStringList added;
        QVERIFY(run(kBookmarkMenu, cmd::AddBookmark, [&](QDialog* dialog) {
            added = (chineseOrEmptyTexts(dialog) + clippedTexts(dialog));
            control<QLineEdit>(dialog, 1100)->setText(QStringLiteral("header"));
            control<QComboBox>(dialog, 1057)->setEditText(QStringLiteral("10"));
            control<QLineEdit>(dialog, 1059)->setText(QStringLiteral("4"));
            control<QPushButton>(dialog, 1)->click();
        }));
        QVERIFY2(added.isEmpty(), listed(added));

        // A click on the row selects the bookmark to edit.
        QTreeWidget* rows = frame()->paneContent<BookmarkPane>()->tree()->tree();
        QCOMPARE(rows->topLevelItemCount(), 1);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->topLevelItem(0)).center());
        QStringList edited;
        QVERIFY(run(kBookmarkMenu, cmd::EditBookmark, [&](QDialog* dialog) {
            edited = (chineseOrEmptyTexts(dialog) + clippedTexts(dialog));
            dialog->reject();
        }));
        QVERIFY2(edited.isEmpty(), listed(edited));
        const QStringList pane = paneTexts(pane::Bookmarks);
        QVERIFY2(pane.isEmpty(), listed(pane));
    }

    // The dialog on each of its three pages, and its question about a name
    // that exists once the extension is added.
    void exportDialogInEveryPage()
    {
        open(QStringLiteral("a.bin"), QByteArray("abcdef"));
        const QString existing = writeFile(m_dir.filePath(QStringLiteral("out.txt")), "old");
        ScriptedFiles files;
        files.answer(m_dir.filePath(QStringLiteral("out")));
        m_messages->answer(MsgResultNo);
        QStringList found;
        QString shownTitle;
        QVERIFY(run(kFileMenu, cmd::Export, [&](QDialog* dialog) {
            shownTitle = dialog->windowTitle();
            QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
            for (int page = 0; page < tree->topLevelItemCount(); ++page) {
                tree->setCurrentItem(tree->topLevelItem(page));
                found << (chineseOrEmptyTexts(dialog) + clippedTexts(dialog));
            }
            found.removeDuplicates();
            control<QPushButton>(dialog, 1008)->click();
            dialog->reject();
        }));
        QCOMPARE(shownTitle, QStringLiteral("Export"));
        QVERIFY2(found.isEmpty(), listed(found));
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(m_messages->shown[0].text),
                 existing + QStringLiteral(" already exists.\nDo you want to replace it?"));
    }

    // An exported file is written the same in every language: in English the
    // dialog writes what the command line writes in English (the C form, its
    // banner and declaration).
    void anEnglishExportIsWhatTheCommandLineWrites()
    {
        const QString input = writeFile(m_dir.filePath(QStringLiteral("input.bin")), QByteArray("\x01\x02\x03", 3));
        openOrFail(*m_app, input);
        const QString out = m_dir.filePath(QStringLiteral("out.c"));
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        cli.setProcessEnvironment(environment);
        cli.start(QStringLiteral(DRAVIK_CLI_PATH), {"export", "--format", "c", input, "-o", out});
        QVERIFY(cli.waitForFinished(60000) && cli.exitCode() == 0);
        const QByteArray fromCli = readFile(out);

        QVERIFY(run(kFileMenu, cmd::Export, [&](QDialog* dialog) {
            QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
            tree->setCurrentItem(tree->topLevelItem(1));
            control<QLineEdit>(dialog, 1099)->setText(out);
            control<QPushButton>(dialog, 1)->click();
        }));
        const QByteArray exported = readFile(out);
        QVERIFY2(exported.endsWith("unsigned char DataArray[3] =\r\n{\r\n\t0x01,0x02,0x03,\r\n};\r\n"),
                 exported.constData());
        QCOMPARE(withoutTime(exported), withoutTime(fromCli));
        QVERIFY(m_messages->shown.empty());
    }

    // Find all fills the find results pane.
    void findResultsPane()
    {
        open(QStringLiteral("a.bin"), QByteArray("xAxAx"));
        QVERIFY(run(kSearchMenu, cmd::Find, [&](QDialog* dialog) {
            control<QComboBox>(dialog, 1027)->setCurrentIndex(0);
            control<QComboBox>(dialog, 1028)->setEditText(QStringLiteral("41"));
            control<QPushButton>(dialog, 1029)->click();
        }));
        const QStringList found = paneTexts(pane::Find);
        QVERIFY2(found.isEmpty(), listed(found));
    }

    // Find in files over a folder fills its pane.
    void findInFilesPane()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("a.txt")), "xAx");
        QVERIFY(run(kSearchMenu, cmd::FindInFiles, [&](QDialog* dialog) {
            control<QComboBox>(dialog, 1027)->setCurrentIndex(0);
            control<QComboBox>(dialog, 1028)->setEditText(QStringLiteral("41"));
            control<QComboBox>(dialog, 1032)->setEditText(QStringLiteral("*.txt"));
            control<QComboBox>(dialog, 1111)->setEditText(folder.path());
            control<QPushButton>(dialog, 1)->click();
        }));
        QTRY_VERIFY(frame()->isPaneOpen(pane::FindInFiles));
        const QStringList found = paneTexts(pane::FindInFiles);
        QVERIFY2(found.isEmpty(), listed(found));
    }

    // The question a find asks at the end of the document.
    void wrapQuestion()
    {
        WrapQuestionDialog question(nullptr, &globalCfg().profile());
        QStringList found;
        QString shownTitle;
        ModalDriver driver([&](QDialog* dialog) {
            shownTitle = dialog->windowTitle();
            found = (chineseOrEmptyTexts(dialog) + clippedTexts(dialog));
            dialog->reject();
        });
        question.ask(1);
        QCOMPARE(driver.opened, 1);
        QCOMPARE(shownTitle, QStringLiteral("Warning"));
        QVERIFY2(found.isEmpty(), listed(found));
    }
};

DRAVIK_GUI_TEST_MAIN_ENGLISH(EnglishSearchTest)
#include "tst_english_search.moc"
