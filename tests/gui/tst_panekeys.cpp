// Keys pressed in a docking pane stay in that pane: with a row of the pane
// selected by a click, the editing keys (Delete, Backspace, Ctrl+X, Ctrl+V,
// Ctrl+Z, Ctrl+Y, typed digits and letters) leave the document behind it as
// it was, bytes, edits and title alike. The same keys in the hex view still
// edit it. The program is driven as a user drives it: the main window
// active, a selection and an edit made in the view, a bookmark added through
// its dialog, a click into the pane.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "bookmarks/bookmarkstore.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "settings/globalsettings.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QPushButton>

// standard
#include <memory>

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Every key that edits the document when pressed in its view.
const Key kEditingKeys[] = {
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},       {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},       {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},       {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_7, Qt::NoModifier, "7"},                 {Qt::Key_A, Qt::NoModifier, "a"},
};

QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}

bool isInside(QWidget* widget, QWidget* ancestor)
{
    for (QWidget* each = widget; each != nullptr; each = each->parentWidget())
        if (each == ancestor)
            return true;
    return false;
}

}  // namespace

class PaneKeysTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }
    static HexEditCtrl* view(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

    void makeActive()
    {
        frame()->show();
        frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(frame()))
            qFatal("the main window did not become active");
    }

    // A document with a typed edit (undoable), a selection of bytes 16 to 31
    // (what Delete and Ctrl+X would take) and a bookmark over it.
    CChildFrame* preparedDocument()
    {
        CChildFrame* child = openOrFail(*m_app, writeFile(m_dir.filePath(QStringLiteral("keys.bin")), counting(64)));
        makeActive();
        HexEditCtrl* hex = view(child);
        hex->setFocus();
        model(child).clickAt(0);
        QTest::keyClicks(hex, QStringLiteral("ee"));
        model(child).commitPending();
        model(child).selectRange(16, 31);
        ModalDriver driver([](QDialog* dialog) {
            QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        QAction* add = menuEntry(frame(), QStringLiteral("menu129Bookmarks"), cmd::AddBookmark);
        add->trigger();
        if (driver.opened != 1 || driver.leftOpen)
            qFatal("the bookmark dialog did not open and close");
        QGuiApplication::clipboard()->setText(QStringLiteral("41 42 43"));
        QCoreApplication::processEvents();
        return child;
    }

    // Shows the pane and clicks into it as the user does: on its first row
    // when it has one, else on its empty list.
    QWidget* clickIntoPane(int paneId)
    {
        frame()->showPane(paneId);
        QDockWidget* dock = frame()->pane(paneId);
        dock->raise();
        QCoreApplication::processEvents();
        auto* area = dock->findChild<QAbstractScrollArea*>();
        if (area == nullptr)
            qFatal("pane %d has nothing to click", paneId);
        QPoint point(10, 10);
        if (auto* list = qobject_cast<QAbstractItemView*>(area); list != nullptr && list->model() != nullptr) {
            const QModelIndex first = list->model()->index(0, 0);
            if (first.isValid())
                point = list->visualRect(first).center();
        }
        QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, point);
        return dock;
    }

private slots:
    void init()
    {
        m_app = startTestProgram("/dravik-test-panekeys-none");
        globalCfg().bookmarks() = BookmarkStore();
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        m_messages.reset();
        m_app.reset();
    }

    // The bookmarks row is the reported fault: Delete on a bookmark row took
    // the bookmark's bytes out of the file.
    void editingKeysInAPaneLeaveTheDocumentAlone_data()
    {
        QTest::addColumn<int>("paneId");
        QTest::newRow("bookmarks") << pane::Bookmarks;
        QTest::newRow("structure") << pane::Structure;
        QTest::newRow("quick view") << pane::QuickView;
        QTest::newRow("find results") << pane::Find;
        QTest::newRow("find in files") << pane::FindInFiles;
        QTest::newRow("checksum") << pane::Checksum;
        QTest::newRow("information") << pane::Information;
    }
    void editingKeysInAPaneLeaveTheDocumentAlone()
    {
        QFETCH(int, paneId);
        CChildFrame* child = preparedDocument();
        HexEditModel& doc = model(child);
        const QByteArray before = documentBytes(doc);
        QCOMPARE(before.left(2), QByteArray("\xEE\x01"));
        const QString title = child->document()->title();
        QWidget* dock = clickIntoPane(paneId);
        // What the click itself did (a quick view row selects its value's
        // bytes) is the pane's; the keys must change nothing after it.
        const int64_t selectionStart = doc.selectionStart();
        const int64_t selectionLength = doc.selectionLength();
        for (const Key& key : kEditingKeys) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(isInside(focused, dock), key.name);
            QTest::keyClick(focused, key.key, key.modifiers);
            QCoreApplication::processEvents();
            QVERIFY2(documentBytes(doc) == before, key.name);
            QCOMPARE(doc.size(), int64_t(64));
            QCOMPARE(child->document()->title(), title);
            QVERIFY2(doc.selectionStart() == selectionStart && doc.selectionLength() == selectionLength, key.name);
        }
        QVERIFY(doc.canUndo());
    }

    // The guard keeps keys out of panes only: in the view they still edit.
    void theSameKeysInTheViewStillEdit()
    {
        CChildFrame* child = preparedDocument();
        HexEditModel& doc = model(child);
        HexEditCtrl* hex = view(child);
        hex->setFocus();
        QTest::keyClick(hex, Qt::Key_Delete);
        QCOMPARE(doc.size(), int64_t(48));
        QTest::keyClick(hex, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.size(), int64_t(64));
        doc.selectRange(0, 1);
        QCoreApplication::processEvents();
        QTest::keyClick(hex, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(doc.size(), int64_t(62));
    }
};

DRAVIK_GUI_TEST_MAIN(PaneKeysTest)

#include "tst_panekeys.moc"
