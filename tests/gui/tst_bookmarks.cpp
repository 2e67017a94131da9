// Bookmarks as a user meets them: 工具 > 书签 and its dialog (preset from the
// selection, the base switch, the address history), the rows of the bookmark
// pane and a click on one, edit, delete and clear with its question, each
// window's own set, the recent sets made when a window closes and their
// menu, export and import through the file chooser (a damaged file too), and
// the marks the view draws.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "bookmarks/bookmarkrecords.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/ui/bookmarkpane.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/globalsettings.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/gui/guitestsupport.h"
#include "widgets/treelistctrl.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

// standard
#include <functional>
#include <memory>

namespace {

const QString kMenu = QStringLiteral("menu129Bookmarks");

using Rows = QList<QStringList>;

// The fields of the dialog as the user fills them; an empty text leaves a field alone.
struct Fields {
    QString description;
    QString address;
    QString length;
};

void fill(QDialog* dialog, const Fields& fields)
{
    if (!fields.description.isEmpty())
        control<QLineEdit>(dialog, 1100)->setText(fields.description);
    if (!fields.address.isEmpty())
        control<QComboBox>(dialog, 1057)->setEditText(fields.address);
    if (!fields.length.isEmpty())
        control<QLineEdit>(dialog, 1059)->setText(fields.length);
}

void ok(QDialog* dialog) { QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton); }

// What the dialog shows: description, address, base index, length.
QStringList shown(QDialog* dialog)
{
    return {control<QLineEdit>(dialog, 1100)->text(), control<QComboBox>(dialog, 1057)->currentText(),
            QString::number(control<QComboBox>(dialog, 1058)->currentIndex()),
            control<QLineEdit>(dialog, 1059)->text()};
}

}  // namespace

class BookmarksTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<ScriptedFiles> m_files;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    BookmarkPane* pane() const { return frame()->paneContent<BookmarkPane>(); }
    CTreeListCtrl* tree() const { return pane()->tree(); }

    CChildFrame* open(const QString& name, int size = 64)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i);
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    QAction* entry(int id) const { return menuEntry(frame(), kMenu, id); }

    // Chooses a bookmark menu entry that opens the dialog and lets action
    // work it; true when exactly one dialog opened and the action closed it.
    bool runDialog(int id, const std::function<void(QDialog*)>& action)
    {
        ModalDriver driver(action);
        QAction* command = entry(id);
        if (!command->isEnabled())
            return false;
        command->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }
    bool add(const Fields& fields)
    {
        return runDialog(cmd::AddBookmark, [&](QDialog* dialog) {
            fill(dialog, fields);
            ok(dialog);
        });
    }

    Rows rows() const
    {
        Rows all;
        for (CTreeListItem* item = tree()->rootItem(); item != nullptr; item = tree()->nextItem(item))
            all << QStringList{tree()->itemText(item, 0), tree()->itemText(item, 1), tree()->itemText(item, 2),
                               tree()->itemText(item, 3)};
        return all;
    }
    CTreeListItem* row(int index) const { return tree()->tree()->topLevelItem(index); }
    // A left click on the row, as the user selects it.
    void clickRow(int index)
    {
        QTreeWidget* list = tree()->tree();
        const QRect rect = list->visualItemRect(row(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    std::string historyValue(int i) const
    {
        return globalCfg().profile().GetString(profile::SEC_DlgBookmarks_CFG, "Addr_" + std::to_string(i));
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-bookmarks-none");
        globalCfg().bookmarks() = BookmarkStore();
        globalSettings().isOffsetInHex = 1;
        m_messages = std::make_unique<ScriptedMessages>();
        m_files = std::make_unique<ScriptedFiles>();
    }
    void cleanup()
    {
        m_files.reset();
        m_messages.reset();
        m_app.reset();
    }

    // A selection of bytes 16 to 31 presets offset 00000010 and length
    // 00000010 in hexadecimal; the confirmed bookmark becomes a row and the
    // pane comes forward.
    void addOverTheSelectionPresetsTheDialog()
    {
        CChildFrame* child = open(QStringLiteral("a.bin"));
        frame()->pane(pane::Bookmarks)->close();
        model(child).selectRange(16, 31);
        QStringList seen;
        QVERIFY(runDialog(cmd::AddBookmark, [&](QDialog* dialog) {
            seen = shown(dialog);
            fill(dialog, {QStringLiteral("header"), {}, {}});
            ok(dialog);
        }));
        QCOMPARE(seen, (QStringList{QString(), QStringLiteral("00000010"), QStringLiteral("1"), QStringLiteral("00000010")}));
        QCOMPARE(rows(), (Rows{{QStringLiteral("header"), QStringLiteral("00000010"), QStringLiteral("00000010"),
                                QStringLiteral("0000001F")}}));
        QVERIFY(frame()->isPaneOpen(pane::Bookmarks));
        const BookmarkSet* set = globalCfg().bookmarks().FindSet(child);
        QVERIFY(set != nullptr && set->size() == 1);
        QCOMPARE(set->at(0), (Bookmark{"header", 16, 16}));
    }

    // Without a selection the dialog opens on the caret's byte in
    // OffsetBase's base; the base switch rewrites the filled fields; OK
    // remembers a new address on top of the history and a known one leaves it
    // as it was.
    void dialogBaseAndAddressHistory()
    {
        globalCfg().profile().SetInt(profile::SEC_DlgBookmarks_CFG, "Addr_0", 16);
        CChildFrame* child = open(QStringLiteral("b.bin"), 512);
        model(child).clickAt(3);
        QStringList opened;
        QStringList switched;
        QStringList history;
        QVERIFY(runDialog(cmd::AddBookmark, [&](QDialog* dialog) {
            opened = shown(dialog);
            fill(dialog, {QStringLiteral("tail"), QStringLiteral("000000FF"), QStringLiteral("10")});
            control<QComboBox>(dialog, 1058)->setCurrentIndex(0);
            switched = shown(dialog);
            QComboBox* address = control<QComboBox>(dialog, 1057);
            for (int i = 0; i < address->count(); ++i)
                history << address->itemText(i);
            ok(dialog);
        }));
        QCOMPARE(opened, (QStringList{QString(), QStringLiteral("00000003"), QStringLiteral("1"),
                                      QStringLiteral("00000001")}));
        QCOMPARE(switched, (QStringList{QStringLiteral("tail"), QStringLiteral("00000255"), QStringLiteral("0"),
                                        QStringLiteral("00000016")}));
        QCOMPARE(history, QStringList{QStringLiteral("00000016")});
        QCOMPARE(globalCfg().bookmarks().FindSet(child)->at(0), (Bookmark{"tail", 255, 16}));
        QCOMPARE(historyValue(0), std::string("255"));
        QCOMPARE(historyValue(1), std::string("16"));

        // The known address "00000010" (hexadecimal, the opening base again) keeps the order.
        QVERIFY(add({QStringLiteral("again"), QStringLiteral("00000010"), QStringLiteral("1")}));
        QCOMPARE(historyValue(0), std::string("255"));
        QCOMPARE(historyValue(1), std::string("16"));
        QCOMPARE(rows().size(), 2);
    }

    // Add with no selection marks the byte under the caret: its offset and a
    // length of 1 come preset, and OK as they are makes that bookmark.
    void addWithoutASelectionMarksTheCaretsByte()
    {
        CChildFrame* child = open(QStringLiteral("caret.bin"));
        model(child).clickAt(0x21);
        QStringList seen;
        QVERIFY(runDialog(cmd::AddBookmark, [&](QDialog* dialog) {
            seen = shown(dialog);
            ok(dialog);
        }));
        QCOMPARE(seen, (QStringList{QString(), QStringLiteral("00000021"), QStringLiteral("1"),
                                    QStringLiteral("00000001")}));
        QCOMPARE(globalCfg().bookmarks().FindSet(child)->at(0), (Bookmark{"", 0x21, 1}));
        QCOMPARE(rows().at(0).at(3), QStringLiteral("00000021"));
        QVERIFY(m_messages->shown.empty());
    }

    // Fields that hold no number, and a bookmark that would not lie within
    // the 64-byte document, are refused with a message; the dialog stays
    // open and no bookmark is made.
    void fieldsOutsideTheDocumentAreRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("message");
        const QString empty = QString::fromStdString(loadString(msg::BookmarkFieldEmpty));
        auto outside = [](const char* address, const char* length) {
            return QString::fromStdString(formatStringId(msg::BookmarkOutsideDocument, address, length, int64_t(64)));
        };
        QTest::newRow("empty offset") << "" << "1" << empty;
        QTest::newRow("empty length") << "10" << " " << empty;
        QTest::newRow("offset of letters") << "zz" << "1"
                                           << QString::fromStdString(formatStringId(msg::NotANumber, "zz"));
        QTest::newRow("length with junk") << "10" << "2q"
                                          << QString::fromStdString(formatStringId(msg::NotANumber, "2q"));
        QTest::newRow("offset at the end") << "00000040" << "1" << outside("00000040", "1");
        QTest::newRow("end past the end") << "0000003F" << "2" << outside("0000003F", "2");
        QTest::newRow("length 0") << "0" << "0" << outside("0", "0");
        QTest::newRow("negative offset") << "-1" << "1" << outside("-1", "1");
        QTest::newRow("length wrapping past 64 bits") << "10" << "7FFFFFFFFFFFFFFF"
                                                      << outside("10", "7FFFFFFFFFFFFFFF");
    }
    void fieldsOutsideTheDocumentAreRefused()
    {
        QFETCH(QString, address);
        QFETCH(QString, length);
        QFETCH(QString, message);
        CChildFrame* child = open(QStringLiteral("refused.bin"));
        bool stayedOpen = false;
        QVERIFY(!runDialog(cmd::AddBookmark, [&](QDialog* dialog) {
            control<QComboBox>(dialog, 1057)->setEditText(address);
            control<QLineEdit>(dialog, 1059)->setText(length);
            ok(dialog);
            stayedOpen = dialog->isVisible();
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(int(m_messages->shown.size()), 1);
        QCOMPARE(QString::fromStdString(m_messages->shown.front().text), message);
        const BookmarkSet* set = globalCfg().bookmarks().FindSet(child);
        QVERIFY(set == nullptr || set->size() == 0);
        QVERIFY(rows().isEmpty());
    }

    // Delete and edit need a selected row; edit opens in the offset radix,
    // rewrites the row's four texts and the bookmark itself.
    void editAndDeleteTheSelectedRow()
    {
        CChildFrame* child = open(QStringLiteral("c.bin"));
        QVERIFY(add({QStringLiteral("one"), QStringLiteral("4"), QStringLiteral("2")}));
        QVERIFY(add({QStringLiteral("two"), QStringLiteral("8"), QStringLiteral("8")}));
        tree()->selectItem(nullptr);
        QVERIFY(!entry(cmd::EditBookmark)->isEnabled());
        QVERIFY(!entry(cmd::DeleteBookmark)->isEnabled());

        globalSettings().isOffsetInHex = 0;
        frame()->offsetRadixChanged();
        clickRow(1);
        QStringList preset;
        QVERIFY(runDialog(cmd::EditBookmark, [&](QDialog* dialog) {
            preset = shown(dialog);
            control<QLineEdit>(dialog, 1100)->setText(QStringLiteral("second"));
            control<QLineEdit>(dialog, 1059)->setText(QStringLiteral("20"));
            ok(dialog);
        }));
        QCOMPARE(preset, (QStringList{QStringLiteral("two"), QStringLiteral("00000008"), QStringLiteral("0"),
                                      QStringLiteral("00000008")}));
        QCOMPARE(rows().at(1), (QStringList{QStringLiteral("second"), QStringLiteral("00000008"),
                                            QStringLiteral("00000020"), QStringLiteral("00000027")}));
        QCOMPARE(globalCfg().bookmarks().FindSet(child)->at(1), (Bookmark{"second", 8, 20}));

        clickRow(0);
        entry(cmd::DeleteBookmark)->trigger();
        QCOMPARE(rows().size(), 1);
        QCOMPARE(rows().at(0).at(0), QStringLiteral("second"));
        QCOMPARE(globalCfg().bookmarks().FindSet(child)->size(), size_t(1));
    }

    // Clearing asks first; No keeps every bookmark.
    void clearAsksFirst()
    {
        CChildFrame* child = open(QStringLiteral("d.bin"));
        QVERIFY(add({QStringLiteral("one"), QStringLiteral("4"), QStringLiteral("2")}));
        QVERIFY(add({QStringLiteral("two"), QStringLiteral("8"), QStringLiteral("8")}));
        m_messages->answer(MsgResultNo);
        entry(cmd::ClearBookmarks)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, loadString(msg::ClearBookmarksQuestion));
        QCOMPARE(rows().size(), 2);
        m_messages->answer(MsgResultYes);
        entry(cmd::ClearBookmarks)->trigger();
        QCOMPARE(rows().size(), 0);
        QVERIFY(globalCfg().bookmarks().FindSet(child)->empty());
    }

    // A click on a row selects the bookmark's bytes, the end kept inside the
    // document (which lost its last bytes after the bookmark was made).
    void clickGoesToTheBookmark()
    {
        CChildFrame* child = open(QStringLiteral("e.bin"), 48);
        QVERIFY(add({QStringLiteral("inside"), QStringLiteral("8"), QStringLiteral("4")}));
        QVERIFY(add({QStringLiteral("past the end"), QStringLiteral("20"), QStringLiteral("10")}));
        model(child).selectRange(40, 47);
        model(child).deleteKey();
        QCOMPARE(model(child).size(), int64_t(40));
        clickRow(0);
        QCOMPARE(model(child).selectionStart(), int64_t(8));
        QCOMPARE(model(child).selectionLength(), int64_t(4));
        QCOMPARE(model(child).caret(), int64_t(8));
        clickRow(1);
        QCOMPARE(model(child).selectionStart(), int64_t(32));
        QCOMPARE(model(child).selectionLength(), int64_t(8));
    }

    // Each window has its own rows; a closed window's bookmarks become a
    // recent set named by its path, offered in the recent menu and applied
    // as copies to another window.
    void perWindowSetsAndRecentSets()
    {
        CChildFrame* first = open(QStringLiteral("f1.bin"));
        QVERIFY(add({QStringLiteral("in first"), QStringLiteral("1"), QStringLiteral("1")}));
        CChildFrame* second = open(QStringLiteral("f2.bin"));
        QCOMPARE(rows().size(), 0);
        QVERIFY(add({QStringLiteral("in second"), QStringLiteral("2"), QStringLiteral("2")}));
        frame()->mdiArea()->setActiveSubWindow(first);
        QCOMPARE(rows().size(), 1);
        QCOMPARE(rows().at(0).at(0), QStringLiteral("in first"));

        const QString firstPath = m_dir.filePath(QStringLiteral("f1.bin"));
        QVERIFY(first->close());
        QApplication::processEvents();
        QCOMPARE(globalCfg().bookmarks().recent().size(), size_t(1));
        QCOMPARE(QString::fromStdString(globalCfg().bookmarks().recent()[0]->name()), firstPath);
        QCOMPARE(rows().at(0).at(0), QStringLiteral("in second"));

        QMenu* recent = frame()->menu(QStringLiteral("menu129RecentBookmarks"));
        QVERIFY(recent != nullptr);
        emit recent->aboutToShow();
        QAction* set = menuEntry(frame(), QStringLiteral("menu129RecentBookmarks"), cmd::RecentBookmarkFirst);
        QCOMPARE(set->text(), firstPath);
        QVERIFY(set->isEnabled());
        set->trigger();
        QCOMPARE(rows().size(), 2);
        QCOMPARE(rows().at(1).at(0), QStringLiteral("in first"));
        QCOMPARE(globalCfg().bookmarks().FindSet(second)->size(), size_t(2));
        QCOMPARE(globalCfg().bookmarks().recent().size(), size_t(1));  // the set stays
    }

    // The view as painted, the caret on the last byte, away from any mark.
    static QImage picture(CChildFrame* child)
    {
        model(child).clickAt(63);
        QImage image(600, 120, QImage::Format_RGB32);
        QPainter painter(&image);
        child->view()->editorPane()->hexView()->paintAll(painter, image.size(), false);
        return image;
    }

    // File > Close, then the file again from the File menu's recent list, as
    // the user reopens it.
    CChildFrame* closeAndReopen(CChildFrame* child)
    {
        frame()->mdiArea()->setActiveSubWindow(child);
        menuEntry(frame(), QStringLiteral("menu129File"), cmd::FileClose)->trigger();
        QApplication::processEvents();
        menuEntry(frame(), QStringLiteral("menu128File"), cmd::FileMruFirst)->trigger();
        QApplication::processEvents();
        return static_cast<CChildFrame*>(frame()->activeDocumentWindow());
    }

    // A file opened again shows the bookmarks it was closed with at once: in
    // the pane and in its view. The recent-set entry's status tip names the
    // set. Turned off on the general page, a reopened file starts bare.
    void reopenedFileShowsItsBookmarks()
    {
        CChildFrame* child = open(QStringLiteral("again.bin"));
        QVERIFY(add({QStringLiteral("kept"), QStringLiteral("4"), QStringLiteral("2")}));
        const Rows before = rows();
        const QImage marked = picture(child);
        const QString path = m_dir.filePath(QStringLiteral("again.bin"));

        child = closeAndReopen(child);
        QVERIFY(child != nullptr);
        QCOMPARE(child->document()->pathName(), path);
        QCOMPARE(rows(), before);
        QCOMPARE(picture(child), marked);

        emit frame()->menu(QStringLiteral("menu129RecentBookmarks"))->aboutToShow();
        QAction* set = menuEntry(frame(), QStringLiteral("menu129RecentBookmarks"), cmd::RecentBookmarkFirst);
        QCOMPARE(set->statusTip(), path);

        // Off on the general page: the file comes back without them.
        ModalDriver driver([](QDialog* dialog) {
            QCheckBox* box = control<QCheckBox>(dialog, 1291);
            QVERIFY(box->isChecked());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        menuEntry(frame(), QStringLiteral("menu129Options"), cmd::Settings)->trigger();
        QCOMPARE(driver.opened, 1);
        QCOMPARE(globalSettings().reopenBookmarks, 0);
        child = closeAndReopen(child);
        QVERIFY(child != nullptr);
        QCOMPARE(rows().size(), 0);
        QVERIFY(picture(child) != marked);
    }

    // Bookmarks the user cleared after they came back stay gone; the other
    // files' sets are left alone.
    void clearedBookmarksDoNotComeBack()
    {
        CChildFrame* other = open(QStringLiteral("other.bin"));
        QVERIFY(add({QStringLiteral("other"), QStringLiteral("1"), QStringLiteral("1")}));
        CChildFrame* child = open(QStringLiteral("cleared.bin"));
        QVERIFY(add({QStringLiteral("gone"), QStringLiteral("8"), QStringLiteral("1")}));
        QVERIFY(other->close());
        QApplication::processEvents();
        child = closeAndReopen(child);
        QCOMPARE(rows().size(), 1);
        m_messages->answer(MsgResultYes);
        entry(cmd::ClearBookmarks)->trigger();
        QCOMPARE(rows().size(), 0);
        child = closeAndReopen(child);
        QCOMPARE(rows().size(), 0);
        QCOMPARE(globalCfg().bookmarks().recent().size(), size_t(1));
        QCOMPARE(QString::fromStdString(globalCfg().bookmarks().recent()[0]->name()),
                 m_dir.filePath(QStringLiteral("other.bin")));
    }

    // A set exported and imported back into another window gives the same rows.
    void exportAndImportRoundTrip()
    {
        open(QStringLiteral("g1.bin"));
        QVERIFY(add({QStringLiteral("书签 one"), QStringLiteral("10"), QStringLiteral("4")}));
        QVERIFY(add({QString(), QStringLiteral("0"), QStringLiteral("1")}));
        const Rows exported = rows();
        const QString path = m_dir.filePath(QStringLiteral("set"));
        m_files->answer(path);
        entry(cmd::ExportBookmarks)->trigger();
        QVERIFY(m_messages->shown.empty());
        // The default extension is added to a name typed without one.
        QCOMPARE(readFile(path + QStringLiteral(".dkbm")).size(), qsizetype(2 * 37 + 8));

        open(QStringLiteral("g2.bin"));
        m_files->answer(path + QStringLiteral(".dkbm"));
        entry(cmd::ImportBookmarks)->trigger();
        QVERIFY(m_messages->shown.empty());
        QCOMPARE(rows(), exported);
    }

    // A damaged file gives the bookmarks before the damage and says so; a
    // file that cannot be opened says that and adds nothing.
    void importOfADamagedFileKeepsWhatFits()
    {
        CChildFrame* child = open(QStringLiteral("h.bin"));
        std::string image;
        bookmarkfile::appendRecord(image, {"kept", 1, 2});
        bookmarkfile::appendRecord(image, {"cut", 3, 4});
        const QString damaged = writeFile(m_dir.filePath(QStringLiteral("damaged.dkbm")),
                                          QByteArray::fromStdString(image.substr(0, image.size() - 30)));
        m_files->answer(damaged);
        entry(cmd::ImportBookmarks)->trigger();
        QCOMPARE(rows().size(), 1);
        QCOMPARE(rows().at(0).at(0), QStringLiteral("kept"));
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, formatStringId(msg::BookmarkFileDamaged, damaged.toStdString(), 1));

        const QString missing = m_dir.filePath(QStringLiteral("missing.dkbm"));
        m_files->answer(missing);
        entry(cmd::ImportBookmarks)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(2));
        QCOMPARE(m_messages->shown[1].text, formatStringId(msg::CannotOpenFile, missing.toStdString()));
        QCOMPARE(globalCfg().bookmarks().FindSet(child)->size(), size_t(1));
    }

    // The view lays the bookmark over its bytes' cells and takes it away with the bookmark.
    void theViewDrawsTheBookmarks()
    {
        CChildFrame* child = open(QStringLiteral("i.bin"));
        HexEditCtrl* view = child->view()->editorPane()->hexView();
        // The caret away from the mark: its line is drawn in a colour of its own.
        const auto picture = [&] {
            model(child).clickAt(63);
            QImage image(600, 120, QImage::Format_RGB32);
            QPainter painter(&image);
            view->paintAll(painter, image.size(), false);
            return image;
        };
        const QImage before = picture();
        QVERIFY(add({QStringLiteral("mark"), QStringLiteral("0"), QStringLiteral("4")}));
        const QImage marked = picture();
        QVERIFY(marked != before);
        // Only the first line (bytes 0 to 15) changed.
        const int lineHeight = view->geometry().ch;
        QCOMPARE(marked.copy(0, lineHeight, 600, 120 - lineHeight), before.copy(0, lineHeight, 600, 120 - lineHeight));
        clickRow(0);
        entry(cmd::DeleteBookmark)->trigger();
        QCOMPARE(picture(), before);
    }
};

DRAVIK_GUI_TEST_MAIN(BookmarksTest)
#include "tst_bookmarks.moc"
