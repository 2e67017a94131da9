// Find and replace in files in the program: the dialogs with their
// remembered folders and patterns, the jobs over a folder tree (nested
// folders, masks, a link loop, a pipe, an unreadable file), the pane's rows,
// opening a hit, and what a cancelled replace and a file with unsaved edits
// leave on disk.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "jobs/jobstatus.h"
#include "platform/faultinjection.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "search/ui/findinfilesdialog.h"
#include "search/ui/findinfilespane.h"
#include "settings/profilesections.h"
#include "tests/gui/guitestsupport.h"
#include "tests/support/fifoguard.h"
#include "widgets/treelistctrl.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

// system
#include <sys/stat.h>
#include <unistd.h>

// standard
#include <cerrno>
#include <filesystem>
#include <memory>

namespace {

SearchPattern bytesPattern(const QByteArray& bytes)
{
    SearchPattern pattern;
    pattern.primary.assign(bytes.begin(), bytes.end());
    return pattern;
}

// Answers both in-files dialogs with one request over folder.
void scriptFilesDialog(const QString& folder, const QString& filter, const QByteArray& find,
                       const QByteArray& replacement = {})
{
    setFilesDialogScript([=](bool, FindDialogResult& result) {
        result.pattern = bytesPattern(find);
        result.replacement.assign(replacement.begin(), replacement.end());
        result.request.folder = folder.toStdString();
        result.request.fileFilter = filter.toStdString();
        result.request.subfolders = 1;
        return true;
    });
}

QByteArray checksum(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

std::string path(const QTemporaryDir& dir, const char* name) { return dir.filePath(QString::fromUtf8(name)).toStdString(); }

}  // namespace

class TestFilesJobs : public QObject {
    Q_OBJECT

    CMainFrame* frame() const { return m_app->mainFrame(); }
    FindInFilesPane* pane() const { return frame()->paneContent<FindInFilesPane>(); }
    CTreeListCtrl* tree() const { return pane()->tree(); }

    // The texts of the top-level rows, in order.
    QStringList topRows() const
    {
        QStringList rows;
        for (CTreeListItem* item = tree()->rootItem(); item != nullptr; item = tree()->nextItem(item))
            rows << tree()->itemText(item, 0);
        return rows;
    }

    static QString line(int id, const std::string& path) { return QString::fromStdString(formatStringId(id, path.c_str())); }
    static QString line(int id, long long count, const std::string& path)
    {
        return QString::fromStdString(formatStringId(id, count, path.c_str()));
    }
    static QString total(int id, long long count) { return QString::fromStdString(formatStringId(id, count)); }

    bool run(int id) { return m_app->runCommand(id); }

    // A tree of nested folders: matching files at three levels, one that the
    // mask leaves out, a link back to the top, a pipe and an unreadable file.
    void makeTree(const QTemporaryDir& dir)
    {
        QDir(dir.path()).mkpath(QStringLiteral("sub/deeper"));
        writeFile(dir.filePath("a.txt"), "AB..AB");
        writeFile(dir.filePath("sub/deeper/b.txt"), "xAB");
        writeFile(dir.filePath("sub/c.log"), "AB");
        writeFile(dir.filePath("sub/e.txt"), "none");
        writeFile(dir.filePath("locked.txt"), "AB");
        QVERIFY(QFile::link(dir.path(), dir.filePath("sub/loop")));
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-filesjobs-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        setFilesDialogScript({});
        m_app.reset();
        m_messages.reset();
    }

    void theCommandsAreEnabledWithAndWithoutADocument()
    {
        QVERIFY(m_app->documents().isEmpty());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu128Tools"), cmd::FindInFiles)->isEnabled());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu128Tools"), cmd::ReplaceInFiles)->isEnabled());
        m_app->newDocument();
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129Search"), cmd::FindInFiles)->isEnabled());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129Search"), cmd::ReplaceInFiles)->isEnabled());
    }

    // Over a tree: the hits of the files the mask takes, at every level, and
    // each entry passed over named - the unreadable file, the pipe (never
    // opened) and the link back to the top.
    void findInFilesOverATreeListsHitsAndNamesWhatItPassedOver()
    {
        QTemporaryDir dir;
        makeTree(dir);
        FifoGuard pipe(path(dir, "sub/pipe.txt"));
        QVERIFY(pipe.made());
        QFile::setPermissions(dir.filePath("locked.txt"), QFileDevice::Permissions());
        const bool modeLocks = !QFile(dir.filePath("locked.txt")).open(QIODevice::ReadOnly);
        // Root reads a file whatever its mode: there the open of locked.txt,
        // the second file the walk opens, fails by injection instead.
        if (!modeLocks)
            qInfo("running as root: the unreadable file is simulated by a failing open");
        std::unique_ptr<platform::faults::Scope> lock;
        setFilesDialogScript([&](bool, FindDialogResult& result) {
            result.pattern = bytesPattern("AB");
            result.request.folder = dir.path().toStdString();
            result.request.fileFilter = "*.txt";
            result.request.subfolders = 1;
            if (!modeLocks)
                lock = std::make_unique<platform::faults::Scope>(platform::faults::Call::Open, 2, EACCES);
            return true;
        });
        QVERIFY(run(cmd::FindInFiles));
        lock.reset();
        QVERIFY(!pipe.fired());

        QCOMPARE(topRows(), (QStringList{line(msg::OccurrencesFoundInFile, 2, path(dir, "a.txt")),
                                         line(msg::CannotOpenFile, path(dir, "locked.txt")),
                                         line(msg::SkippedFifo, path(dir, "sub/pipe.txt")),
                                         line(msg::OccurrencesFoundInFile, 1, path(dir, "sub/deeper/b.txt")),
                                         line(msg::SkippedLoop, path(dir, "sub/loop")),
                                         total(msg::OccurrencesFound, 3)}));
        CTreeListItem* first = tree()->rootItem();
        QCOMPARE(tree()->itemText(tree()->childItem(first), 0), QStringLiteral("Address:  00000000"));
        QVERIFY(first->isExpanded());
    }

    // The dialog as the user fills it runs the search, and offers what was
    // confirmed the next time it opens (kept in the profile).
    void theDialogSearchesAndRemembersFolderPatternsAndSubfolders()
    {
        QTemporaryDir dir;
        makeTree(dir);
        ScriptedFiles chooser;
        chooser.answer(dir.path());
        ModalDriver driver([&](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id143"));
            QVERIFY(!control<QPushButton>(dialog, 1029)->isVisible());
            control<QComboBox>(dialog, 1028)->setEditText(QStringLiteral("41 42"));
            control<QComboBox>(dialog, 1032)->setEditText(QStringLiteral("*.log;*.txt"));
            // The folder comes from the folder picker behind the browse button.
            control<QComboBox>(dialog, 1111)->setEditText(QStringLiteral("/somewhere/else"));
            control<QPushButton>(dialog, 1008)->click();
            QCOMPARE(control<QComboBox>(dialog, 1111)->currentText(), dir.path());
            control<QCheckBox>(dialog, 1064)->setChecked(true);
            control<QPushButton>(dialog, 1)->click();
        });
        QVERIFY(run(cmd::FindInFiles));
        QCOMPARE(driver.opened, 1);
        // Each folder is walked once: its files by the first pattern they
        // match, then its subfolders.
        QCOMPARE(topRows().first(), line(msg::OccurrencesFoundInFile, 2, path(dir, "a.txt")));
        QCOMPARE(topRows().last(), total(msg::OccurrencesFound, 5));

        ModalDriver again([&](QDialog* dialog) {
            QCOMPARE(control<QComboBox>(dialog, 1032)->currentText(), QStringLiteral("*.log;*.txt"));
            QCOMPARE(control<QComboBox>(dialog, 1111)->currentText(), dir.path());
            QVERIFY(control<QCheckBox>(dialog, 1064)->isChecked());
            dialog->reject();
        });
        QVERIFY(run(cmd::FindInFiles));
        QCOMPARE(again.opened, 1);
        QCOMPARE(globalCfg().profile().GetString(profile::SEC_DlgFindInFiles_CFG, "Dir_0"), dir.path().toStdString());
        QCOMPARE(globalCfg().profile().GetString(profile::SEC_DlgFindInFiles_CFG, "Filter_0"),
                 std::string("*.log;*.txt"));
    }

    // The file-type field opens with "*" and shows "*" as its hint when
    // cleared: either way every file is searched, names without a dot
    // (Makefile, README, programs) too.
    void anEmptyFileTypeFieldSearchesEveryFile_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("left empty") << QString();
        QTest::newRow("as it opens") << QStringLiteral("*");
    }
    void anEmptyFileTypeFieldSearchesEveryFile()
    {
        QFETCH(QString, filter);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        writeFile(dir.filePath("Makefile"), "all: AB");
        writeFile(dir.filePath("README"), "AB and AB");
        writeFile(dir.filePath("notes.txt"), "AB");
        writeFile(dir.filePath("bin/tool"), "\x7f" "ELF..AB");
        // What a plain walk over the tree counts.
        int expected = 0;
        for (QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            expected += int(readFile(it.next()).count("AB"));
        QCOMPARE(expected, 5);

        QString shown, hint;
        ModalDriver driver([&](QDialog* dialog) {
            auto* types = control<QComboBox>(dialog, 1032);
            shown = types->currentText();
            types->setEditText(filter);
            hint = types->lineEdit()->placeholderText();
            control<QComboBox>(dialog, 1028)->setEditText(QStringLiteral("41 42"));
            control<QComboBox>(dialog, 1111)->setEditText(dir.path());
            control<QCheckBox>(dialog, 1064)->setChecked(true);
            control<QPushButton>(dialog, 1)->click();
        });
        QVERIFY(run(cmd::FindInFiles));
        QCOMPARE(driver.opened, 1);
        QCOMPARE(shown, QStringLiteral("*"));
        QCOMPARE(hint, QStringLiteral("*"));
        QCOMPARE(topRows().last(), total(msg::OccurrencesFound, expected));
        QVERIFY(topRows().contains(line(msg::OccurrencesFoundInFile, 2, path(dir, "README"))));
        QVERIFY(topRows().contains(line(msg::OccurrencesFoundInFile, 1, path(dir, "bin/tool"))));
    }

    // A double click on a hit opens its file and selects the match; a hit
    // of a file already open activates that window instead of a second one.
    void openingAHitSelectsTheMatch()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.bin"), QByteArray(12000, '.').replace(10238, 2, "AB").replace(40, 2, "AB"));
        scriptFilesDialog(dir.path(), QStringLiteral("*.bin"), "AB");
        QVERIFY(run(cmd::FindInFiles));
        CTreeListItem* file = tree()->rootItem();
        CTreeListItem* second = tree()->nextItem(tree()->childItem(file));
        QVERIFY(second != nullptr);
        QCOMPARE(tree()->itemText(second, 1), QStringLiteral("1"));
        const int before = m_app->documents().size();

        emit tree()->leftDoubleClick(second, QPoint());
        QCOMPARE(m_app->documents().size(), before + 1);
        HexEditModel& model = m_app->activeDocument()->view()->editorPane()->model();
        QCOMPARE(model.selectionStart(), int64_t{10238});
        QCOMPARE(model.selectionEnd(), int64_t{10239});

        emit tree()->leftDoubleClick(tree()->childItem(file), QPoint());
        QCOMPARE(m_app->documents().size(), before + 1);
        QCOMPARE(model.selectionStart(), int64_t{40});
        QVERIFY(m_messages->shown.empty());
    }

    // Cancelled in the middle, replace in files leaves every file either as
    // it was or wholly replaced (checksums before and after), and the pane
    // lists the ones that were replaced. Answering No first changes nothing.
    void replaceInFilesCancelledMidwayLeavesEveryFileOldOrNew()
    {
        QTemporaryDir dir;
        QByteArray old(30000, '.');
        for (int at : {5, 10239, 20479, 29990})
            old.replace(at, 2, "AB");
        QByteArray replaced = old;
        replaced.replace("AB", "XYZ");
        QStringList names;
        for (int i = 0; i < 6; ++i) {
            names << QStringLiteral("f%1.bin").arg(i);
            writeFile(dir.filePath(names.last()), old);
        }
        scriptFilesDialog(dir.path(), QStringLiteral("*.bin"), "AB", "XYZ");

        m_messages->answer(MsgResultNo);
        QVERIFY(run(cmd::ReplaceInFiles));
        QCOMPARE(m_messages->shown.size(), size_t{1});
        QCOMPARE(m_messages->shown[0].text, formatStringId(msg::ReplaceCannotBeUndone));
        for (const QString& name : names)
            QCOMPARE(checksum(readFile(dir.filePath(name))), checksum(old));

        // The Cancel button sets the job's cancel flag; here it is set just
        // before the eighth read, in the middle of the third file.
        m_messages->answer(MsgResultYes);
        {
            platform::faults::Scope cancelAt(platform::faults::Call::Read, 8, [] { sharedJobStatus().setCancel(true); });
            QVERIFY(run(cmd::ReplaceInFiles));
            QVERIFY(platform::faults::fired());
        }
        int changed = 0;
        QStringList replacedRows;
        for (const QString& name : names) {
            const QByteArray now = checksum(readFile(dir.filePath(name)));
            QVERIFY2(now == checksum(old) || now == checksum(replaced), qPrintable(name));
            if (now == checksum(replaced)) {
                ++changed;
                replacedRows << line(msg::OccurrencesReplacedInFile, 4, dir.filePath(name).toStdString())
                             << QStringLiteral("--------------------------");
            }
        }
        QVERIFY(changed > 0 && changed < names.size());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), names.size());
        QCOMPARE(topRows(), replacedRows << total(msg::OccurrencesReplaced, 4LL * changed));
    }

    // A file open here with unsaved edits is left alone and named; the
    // document keeps its edits.
    void replaceInFilesPassesOverAFileWithUnsavedEdits()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("edited.txt"), "AB..");
        writeFile(dir.filePath("plain.txt"), "AB..");
        CChildFrame* child = m_app->openDocumentFile(dir.filePath("edited.txt"));
        QVERIFY(child != nullptr);
        HexEditCtrl* view = child->view()->editorPane()->hexView();
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClicks(view, QStringLiteral("7"));
        QVERIFY(child->document()->isModified());
        const QByteArray edited = documentBytes(child->view()->editorPane()->model());

        scriptFilesDialog(dir.path(), QStringLiteral("*.txt"), "AB", "XY");
        m_messages->answer(MsgResultYes);
        QVERIFY(run(cmd::ReplaceInFiles));
        QCOMPARE(readFile(dir.filePath("edited.txt")), QByteArray("AB.."));
        QCOMPARE(readFile(dir.filePath("plain.txt")), QByteArray("XY.."));
        QCOMPARE(documentBytes(child->view()->editorPane()->model()), edited);
        QCOMPARE(topRows().first(), line(msg::SkippedUnsavedEdits, dir.filePath("edited.txt").toStdString()));
    }

    // Replace in files as the user runs it over a folder with a hard-linked
    // pair and a file without a match: the pair keeps its one file and its
    // contents, each name gets a row saying why it was left, and the file
    // without a match is not rewritten (same inode, same time).
    void replaceInFilesLeavesHardLinksAndFilesWithoutAMatchAsTheyWere()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("linked.txt"), "AB..");
        QVERIFY(::link(QFile::encodeName(dir.filePath("linked.txt")).constData(),
                       QFile::encodeName(dir.filePath("other.txt")).constData())
                == 0);
        writeFile(dir.filePath("none.txt"), "....");
        writeFile(dir.filePath("plain.txt"), "AB..");
        const std::filesystem::path none = dir.filePath("none.txt").toStdString();
        const auto noneTime = std::filesystem::last_write_time(none);
        struct stat before {};
        QCOMPARE(::stat(none.c_str(), &before), 0);

        scriptFilesDialog(dir.path(), QStringLiteral("*.txt"), "AB", "XY");
        m_messages->answer(MsgResultYes);
        QVERIFY(run(cmd::ReplaceInFiles));
        QCOMPARE(readFile(dir.filePath("linked.txt")), QByteArray("AB.."));
        QCOMPARE(readFile(dir.filePath("plain.txt")), QByteArray("XY.."));
        QVERIFY(std::filesystem::equivalent(dir.filePath("linked.txt").toStdString(),
                                            dir.filePath("other.txt").toStdString()));
        struct stat after {};
        QCOMPARE(::stat(none.c_str(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(std::filesystem::last_write_time(none) == noneTime);
        const QStringList rows = topRows();
        QVERIFY2(rows.contains(line(msg::SkippedHardLinks, path(dir, "linked.txt"))), qPrintable(rows.join('\n')));
        QVERIFY2(rows.contains(line(msg::SkippedHardLinks, path(dir, "other.txt"))), qPrintable(rows.join('\n')));
        QVERIFY(rows.contains(line(msg::OccurrencesReplacedInFile, 1, path(dir, "plain.txt"))));
        QCOMPARE(rows.last(), total(msg::OccurrencesReplaced, 1));
    }

private:
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;
};

DRAVIK_GUI_TEST_MAIN(TestFilesJobs)
#include "tst_filesjobs.moc"
