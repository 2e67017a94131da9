// The tools in English, as a user meets them through the menus and the panes'
// popups: the quick view pane, the structure pane (a structure shown, its
// popup menu, the clear and replace questions), the structure editor, the alignment and
// rename questions of an import, the operation dialog of every math entry,
// the checksum dialog and pane, the open-drive dialog and the three sector
// dialogs. Each fails with the list of texts still Chinese or empty.

// own
#include "app/dravikapp.h"
#include "app/frame/mainframe.h"
#include "checksum/ui/checksumpane.h"
#include "core/disktarget.h"
#include "disk/ui/restoresectorsdialog.h"
#include "disk/ui/savesectorsdialog.h"
#include "operations/operationids.h"
#include "resources/commandids.h"
#include "structures/typeregistry.h"
#include "structures/ui/quickviewpane.h"
#include "structures/ui/structurepane.h"
#include "structures/ui/structuretreemodel.h"
#include "tests/gui/guitestsupport.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistview.h"

// Qt
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTreeView>

// standard
#include <functional>
#include <memory>

// Fails with the texts still Chinese or empty, each with its place.
#define VERIFY_ENGLISH(window)                                                     \
    do {                                                                           \
        const QStringList found = chineseOrEmptyTexts(window) + clippedTexts(window);    \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; ")))); \
    } while (false)

namespace {

void click(QDialog* dialog, int id) { QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton); }

// The entries of a list control.
QStringList entriesOf(QComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Runs show, which opens a popup menu, and hands the menu to check before it
// closes; false when no menu came up.
bool checkPopup(const std::function<void()>& show, const std::function<void(QMenu*)>& check)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        seen = true;
        check(menu);
        menu->close();
    });
    show();
    return seen;
}

}  // namespace

class EnglishToolsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<ScriptedFiles> m_files;

    CMainFrame* frame() const { return m_app->mainFrame(); }

    void open(const QByteArray& bytes)
    {
        openOrFail(*m_app, writeFile(m_dir.filePath(QStringLiteral("data.bin")), bytes));
    }

    QAction* structureCommand(int id) const
    {
        const bool document = frame()->activeDocumentWindow() != nullptr;
        return menuEntry(frame(), document ? QStringLiteral("menu129ToolsStructures")
                                           : QStringLiteral("menu128ToolsStructures"), id);
    }

    // Chooses the menu entry and checks the dialog it opens; true when
    // exactly one dialog opened and the check closed it or left it to close.
    static bool checkDialog(QAction* entry, const std::function<void(QDialog*)>& check)
    {
        ModalDriver driver([&](QDialog* dialog) {
            check(dialog);
            dialog->reject();
        });
        entry->trigger();
        return driver.opened == 1;
    }

    // Imports C text through the pane's command: the import question with
    // its packing list (checked, then answered with OK) and, for a name already taken, the
    // rename question (checked, then cancelled).
    void importChecked(const QByteArray& text, bool nameTaken)
    {
        m_files->answer(writeFile(m_dir.filePath(QStringLiteral("defs.h")), text));
        std::unique_ptr<ModalDriver> rename;
        int renameShown = 0;
        ModalDriver alignment([&](QDialog* question) {
            QCOMPARE(question->objectName(), QStringLiteral("id173"));
            VERIFY_ENGLISH(question);
            QCOMPARE(entriesOf(control<QComboBox>(question, 1080)),
                     (QStringList{"The compiler's own", "1 byte", "2 bytes", "4 bytes", "8 bytes", "16 bytes"}));
            if (nameTaken)
                rename = std::make_unique<ModalDriver>([&](QDialog* next) {
                    QCOMPARE(next->objectName(), QStringLiteral("id130"));
                    QCOMPARE(next->windowTitle(), QStringLiteral("Rename"));
                    VERIFY_ENGLISH(next);
                    ++renameShown;
                    click(next, 2);
                });
            click(question, 1);
        });
        structureCommand(cmd::ImportStructure)->trigger();
        QCOMPARE(alignment.opened, 1);
        QCOMPARE(renameShown, nameTaken ? 1 : 0);
    }

private slots:
    void init()
    {
        sharedTypeRegistry().clearUserTypes();
        m_app = startTestProgram("/dravik-test-english-tools-none");
        m_messages = std::make_unique<ScriptedMessages>();
        m_files = std::make_unique<ScriptedFiles>();
    }
    void cleanup()
    {
        m_files.reset();
        m_messages.reset();
        m_app.reset();
        sharedTypeRegistry().clearUserTypes();
    }

    void theQuickViewPaneIsInEnglish()
    {
        open("\x01\x02\x03\x04\x05\x06\x07\x08");
        frame()->showPane(pane::QuickView);
        QuickViewPane* quickView = frame()->paneContent<QuickViewPane>();
        QVERIFY(quickView != nullptr);
        VERIFY_ENGLISH(quickView->widget());
        // The row names are interface texts too (the values are data).
        auto* tree = qobject_cast<CTreeListCtrl*>(quickView->widget());
        QVERIFY(tree != nullptr);
        QStringList names;
        for (QTreeWidgetItem* item = tree->rootItem(); item != nullptr; item = tree->nextItem(item))
            if (containsChinese(tree->itemText(item, 0)))
                names << tree->itemText(item, 0);
        QCOMPARE(names, QStringList());
    }

    // A structure shown over a document, its pane, the pane's popup and the
    // import's questions.
    void theStructurePaneAndItsQuestionsAreInEnglish()
    {
        open(QByteArray(16, '\x11'));
        importChecked("struct Header { int size; char tag[4]; };", false);
        importChecked("struct Header { int size; };", true);
        frame()->showPane(pane::Structure);
        StructurePane* structures = frame()->paneContent<StructurePane>();
        QVERIFY(structures != nullptr);
        QCOMPARE(structures->model()->rowCount(QModelIndex()), 1);
        VERIFY_ENGLISH(structures->tree());
        QCOMPARE(structures->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Offset"));

        QTreeView* view = structures->tree()->view();
        const QModelIndex header = structures->model()->index(0, 0, QModelIndex());
        view->scrollTo(header);
        const QPoint at = view->visualRect(header).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(checkPopup([&] { QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at); },
                           [](QMenu* menu) {
                               QCOMPARE(menu->title(), QStringLiteral("Structure"));
                               VERIFY_ENGLISH(menu);
                           }));

        m_messages->answer(MsgResultNo);
        structureCommand(cmd::ClearStructures)->trigger();
        // An export name typed without its extension names a file there is.
        const QString taken = writeFile(m_dir.filePath(QStringLiteral("taken.dkst2")), "x");
        m_files->answer(m_dir.filePath(QStringLiteral("taken")));
        m_messages->answer(MsgResultNo);
        structureCommand(cmd::ExportStructure)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(2));
        QCOMPARE(QString::fromStdString(m_messages->shown[0].text),
                 QStringLiteral("Are you sure you want to clear all structures? This cannot be undone."));
        QCOMPARE(QString::fromStdString(m_messages->shown[1].text),
                 taken + QStringLiteral(" already exists.\nDo you want to replace it?"));
    }

    void theStructureEditorIsInEnglish()
    {
        QVERIFY(checkDialog(structureCommand(cmd::AddStructure), [](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id156"));
            VERIFY_ENGLISH(dialog);
            QCOMPARE(control<QComboBox>(dialog, 1093)->itemText(2), QStringLiteral("4 bytes"));
        }));
    }

    // Every entry of the math menu, each operation's description and types.
    void theOperationDialogIsInEnglishForEachOperation()
    {
        open("abcdefgh");
        for (const OperationIds::MenuEntry& entry : OperationIds::kMenu) {
            QAction* action = menuEntry(frame(), QStringLiteral("menu129Math"), entry.commandId);
            QVERIFY2(checkDialog(action, [&](QDialog* dialog) {
                                     QVERIFY2(dialog->windowTitle().startsWith(QStringLiteral("Operation - ")),
                                              qPrintable(dialog->windowTitle()));
                                     VERIFY_ENGLISH(dialog);
                                 }),
                     qPrintable(action->objectName()));
        }
    }

    // The dialog, then the pane with a result and its popup.
    void theChecksumDialogAndPaneAreInEnglish()
    {
        open("123456789");
        QAction* checksum = menuEntry(frame(), QStringLiteral("menu129Tools"), cmd::Checksum);
        ModalDriver driver([](QDialog* dialog) {
            VERIFY_ENGLISH(dialog);
            QListWidget* algorithms = control<QListWidget>(dialog, 1073);
            const QList<QListWidgetItem*> crc = algorithms->findItems(QStringLiteral("CRC32"), Qt::MatchExactly);
            QCOMPARE(crc.size(), 1);
            QTest::mouseClick(algorithms->viewport(), Qt::LeftButton, {}, algorithms->visualItemRect(crc[0]).center());
            click(dialog, 1);
        });
        checksum->trigger();
        QCOMPARE(driver.opened, 1);
        ChecksumPane* results = frame()->paneContent<ChecksumPane>();
        QVERIFY(results != nullptr);
        CTreeListCtrl* tree = results->tree();
        QTRY_COMPARE(tree->itemText(tree->rootItem(), 1), QStringLiteral("CBF43926"));
        VERIFY_ENGLISH(tree);
        tree->selectItem(tree->rootItem());
        QVERIFY(checkPopup([&] { emit tree->rightButtonUp(tree->rootItem(), tree->mapToGlobal(QPoint(20, 30))); },
                           [](QMenu* menu) {
                               VERIFY_ENGLISH(menu);
                               QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("&Copy"));
                           }));
    }

    void theOpenDriveAndCopySectorsDialogsAreInEnglish()
    {
        for (int id : {cmd::OpenDrive, cmd::CopySectors})
            QVERIFY(checkDialog(menuEntry(frame(), QStringLiteral("menu128Disk"), id), [](QDialog* dialog) {
                VERIFY_ENGLISH(dialog);
            }));
    }

    // Their commands need a drive document; the dialogs are built over an
    // image file's target as the commands build them over a drive's.
    void theSaveAndRestoreSectorsDialogsAreInEnglish()
    {
        DiskTarget image;
        image.name = m_dir.filePath(QStringLiteral("disk.img")).toStdString();
        DiskGeometry geometry;
        geometry.bytesPerSector = 512;
        geometry.totalSectors = 64;
        geometry.totalBytes = 64 * 512;
        CSaveSectorsDlg save(frame(), image, geometry);
        QCOMPARE(save.windowTitle(), QStringLiteral("Save Sectors"));
        VERIFY_ENGLISH(&save);
        CRestoreSectorsDlg restore(frame(), image, geometry);
        QCOMPARE(restore.windowTitle(), QStringLiteral("Restore Sectors"));
        VERIFY_ENGLISH(&restore);
    }
};

DRAVIK_GUI_TEST_MAIN_ENGLISH(EnglishToolsTest)
#include "tst_english_tools.moc"
