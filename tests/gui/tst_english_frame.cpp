// The main window and its shared dialogs with the interface in English, as a
// user meets them: the menu bar without and with a document (every menu and
// sub-menu), the tool bars, the status bar, the tab, offset and bookmark
// popups, the settings dialog on each page, the about box and the progress
// dialog; no text of theirs may stay Chinese or be empty. The language chosen
// on the general page is stored by OK and waits for the next start.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "bookmarks/ui/bookmarkpane.h"
#include "hexview/hexeditctrl.h"
#include "jobs/ui/progressdialog.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "settings/globalsettings.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "widgets/treelistctrl.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

// standard
#include <functional>
#include <memory>

// Fails with every text found, one a line (a single message would be cut).
#define VERIFY_ALL_ENGLISH(texts)                                                     \
    do {                                                                          \
        const QStringList found_ = (texts);                                       \
        for (const QString& line_ : found_)                                       \
            qWarning("%s", qPrintable(line_));                                    \
        QVERIFY2(found_.isEmpty(), qPrintable(QString::number(found_.size())      \
                                              + " texts Chinese or empty"));      \
    } while (false)

namespace {

// The shown menus of the menu bar, each with its sub-menus.
QStringList menuBarTexts(QMenuBar* bar)
{
    QStringList found;
    for (QAction* top : bar->actions())
        if (top->menu() != nullptr) {
            emit top->menu()->aboutToShow();
            found << chineseOrEmptyTexts(top->menu());
        }
    return found;
}

// The texts of the popup that open() shows, read while it is up; the popup
// is closed then. A popup that never opened gives "no popup".
QStringList popupTexts(const std::function<void()>& open)
{
    QStringList found{QStringLiteral("no popup")};
    QTimer::singleShot(0, [&found] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            found = chineseOrEmptyTexts(popup);
            popup->close();
        }
    });
    open();
    return found;
}

void clickPage(QDialog* dialog, int index)
{
    QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(index)).center());
}

// The page titles of a page-tree dialog (its tree has no header to check).
QStringList pageTitleTexts(QDialog* dialog)
{
    QStringList found;
    QTreeWidget* tree = control<QTreeWidget>(dialog, 1016);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (containsChinese(tree->topLevelItem(i)->text(0)) || tree->topLevelItem(i)->text(0).isEmpty())
            found << QStringLiteral("page %1: \"%2\"").arg(i).arg(tree->topLevelItem(i)->text(0));
    return found;
}

}  // namespace

class EnglishFrameTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }

    // Chooses Options > Settings and lets action work the dialog.
    bool openSettings(const std::function<void(QDialog*)>& action)
    {
        ModalDriver driver(action);
        menuEntry(frame(), QStringLiteral("menu129Options"), cmd::Settings)->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

private slots:
    void init() { m_app = startTestProgram("/dravik-test-english-none"); }
    void cleanup() { m_app.reset(); }

    void theInterfaceSpeaksEnglish() { QCOMPARE(uiLanguage(), UiLanguage::English); }

    void menuBarWithoutADocument()
    {
        QMenuBar* bar = frame()->menuBar();
        QCOMPARE(bar->actions().first()->text(), QStringLiteral("&File"));
        QVERIFY(!containsChinese(bar->windowTitle()));
        const QStringList found = menuBarTexts(bar);
        VERIFY_ALL_ENGLISH(found);
    }

    void menuBarWithADocument()
    {
        open("doc.bin", "abcdef");
        QMenuBar* bar = frame()->menuBar();
        QStringList titles;
        for (QAction* top : bar->actions())
            titles << top->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Search", "&Disk", "&View", "&Options", "&Tools",
                                      "&Window", "&Help"}));
        const QStringList found = menuBarTexts(bar);
        VERIFY_ALL_ENGLISH(found);
    }

    void toolBarsAndStatusBar()
    {
        open("doc.bin", QByteArray(100, 'x'));
        QStringList found;
        for (int id : {128, 140, 163, 171, 177, 179}) {
            QToolBar* bar = frame()->toolBar(id);
            QVERIFY(bar != nullptr);
            found << chineseOrEmptyTexts(bar);
        }
        found << chineseOrEmptyTexts(frame()->statusBar());
        VERIFY_ALL_ENGLISH(found);

        QCOMPARE(frame()->statusPane(1)->text(), QStringLiteral("Offset: 00000000"));
        QCOMPARE(frame()->statusPane(3)->text(), QStringLiteral("100 bytes"));
        frame()->showCaretValue(QStringLiteral("-1"));
        QCOMPARE(frame()->statusPane(2)->text(), QStringLiteral("Value: -1"));
        // The panes hold their widest texts: a 16-digit offset, a 19-digit size.
        const QString widest[] = {QStringLiteral("Offset: 0000000000000000"), QString(),
                                  QStringLiteral("9223372036854775807 bytes")};
        for (int pane : {1, 3}) {
            QLabel* label = frame()->statusPane(pane);
            QVERIFY2(label->fontMetrics().horizontalAdvance(widest[pane - 1]) <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("pane %1 is %2 wide").arg(pane).arg(label->contentsRect().width())));
        }
    }

    // The whole window with a document and every pane shown: the docks'
    // titles and tabs, the panes' headers, the tab of the document.
    void theMainWindowWithEveryPane()
    {
        open("doc.bin", QByteArray(64, 'x'));
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        for (int id : {pane::QuickView, pane::Structure, pane::Checksum, pane::Find, pane::FindInFiles,
                       pane::Bookmarks, pane::Information})
            frame()->showPane(id);
        QStringList found = chineseOrEmptyTexts(frame());
        for (QDockWidget* dock : frame()->findChildren<QDockWidget*>())
            if (dock->windowTitle().isEmpty())
                found << QStringLiteral("a pane without a title: %1").arg(dock->objectName());
        VERIFY_ALL_ENGLISH(found);
    }

    void tabOffsetAndBookmarkPopups()
    {
        CChildFrame* child = open("doc.bin", "abcdef");
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        auto* tabMenu = frame()->findChild<QMenu*>(QStringLiteral("tabMenu"));
        QVERIFY(tabMenu != nullptr);
        QStringList found = chineseOrEmptyTexts(tabMenu);
        QCOMPARE(tabMenu->actions().at(0)->text(), QStringLiteral("Save"));

        HexEditCtrl* hexView = child->view()->editorPane()->hexView();
        for (bool offsetMenu : {true, false})
            found << popupTexts([hexView, offsetMenu] { emit hexView->contextMenuRequested(QPoint(40, 40), offsetMenu); });
        frame()->showPane(pane::Bookmarks);
        auto* bookmarks = frame()->paneContent<BookmarkPane>();
        QVERIFY(bookmarks != nullptr);
        auto* tree = qobject_cast<CTreeListCtrl*>(bookmarks->widget());
        QVERIFY(tree != nullptr);
        found << popupTexts([tree] { emit tree->rightButtonUp(nullptr, tree->mapToGlobal(QPoint(10, 10))); });
        VERIFY_ALL_ENGLISH(found);
    }

    void settingsDialogOnEachPage()
    {
        open("doc.bin", "abc");
        QVERIFY(openSettings([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
            QStringList found = chineseOrEmptyTexts(dialog) + pageTitleTexts(dialog);
            found << clippedTexts(dialog);
            clickPage(dialog, 1);
            found << chineseOrEmptyTexts(dialog) << clippedTexts(dialog);
            QCOMPARE(control<QComboBox>(dialog, 1088)->currentText(), QStringLiteral("4 bytes"));
            QCOMPARE(control<QComboBox>(dialog, 1080)->currentText(), QStringLiteral("Normal"));
            found.removeDuplicates();
            VERIFY_ALL_ENGLISH(found);
            QTest::mouseClick(control<QPushButton>(dialog, 2), Qt::LeftButton);
        }));
    }

    void aboutBox()
    {
        ModalDriver driver([](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id100"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("About Dravik"));
            QStringList found = chineseOrEmptyTexts(dialog) + clippedTexts(dialog);
            VERIFY_ALL_ENGLISH(found);
            bool product = false;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                product |= label->text().contains(QStringLiteral("Hex Editor<br>Version "));
            QVERIFY(product);
            QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        menuEntry(frame(), QStringLiteral("menu128Help"), cmd::AppAbout)->trigger();
        QCOMPARE(driver.opened, 1);
        QVERIFY(!driver.leftOpen);
    }

    void progressDialog()
    {
        ProgressDialog* dialog = QtJobRunner::of(frame()).dialog();
        const QStringList found = chineseOrEmptyTexts(dialog);
        VERIFY_ALL_ENGLISH(found);
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
        QVERIFY(dialog->width() >= dialog->sizeHint().width());
    }

    void messagesOfTheFrame()
    {
        ScriptedMessages messages;
        const QString gone = m_dir.filePath(QStringLiteral("gone.bin"));
        QVERIFY(m_app->openDocumentFile(gone) == nullptr);
        QCOMPARE(messages.shown.size(), size_t(1));
        QVERIFY2(QString::fromStdString(messages.shown.front().text)
                     .startsWith(QStringLiteral("The document could not be opened.\n\nFile: ") + gone + "\nReason: "),
                 messages.shown.front().text.c_str());

        // A new document's name.
        frame()->commands()->run(cmd::FileNew);
        QCOMPARE(m_app->documents().size(), 1);
        CChildFrame* child = m_app->documents().first();
        QVERIFY(child->windowTitle().startsWith(QStringLiteral("Untitled")));
    }

    // The language chosen on the general page is stored on OK ("Language" in
    // the global section of global.ini), and the running interface keeps its
    // language until the next start.
    void languageIsStoredByOkAndWaitsForTheNextStart()
    {
        open("doc.bin", "abc");
        QVERIFY(openSettings([](QDialog* dialog) {
            QComboBox* language = control<QComboBox>(dialog, 1290);
            QCOMPARE(language->itemText(0), QStringLiteral("Automatic"));
            QCOMPARE(language->itemText(1), QStringLiteral("中文"));
            QCOMPARE(language->itemText(2), QStringLiteral("English"));
            QCOMPARE(language->currentIndex(), 0);
            language->setCurrentIndex(1);
            QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
        }));
        QCOMPARE(globalSettings().language, int(LanguageChinese));
        // The program writes its settings when it ends; the same write here.
        CProfileFile& profile = globalCfg().profile();
        QVERIFY(globalSettings().save(profile));
        QCOMPARE(CProfileFile(profile.path()).GetInt(profile::SEC_GLOBAL_CFG, "Language", -1), int64_t(1));

        QCOMPARE(uiLanguage(), UiLanguage::English);
        QCOMPARE(frame()->menuBar()->actions().first()->text(), QStringLiteral("&File"));
        QVERIFY(openSettings([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
            QCOMPARE(control<QComboBox>(dialog, 1290)->currentIndex(), 1);
            QCOMPARE(control<QComboBox>(dialog, 1290)->itemText(0), QStringLiteral("Automatic"));
            QTest::mouseClick(control<QPushButton>(dialog, 2), Qt::LeftButton);
        }));
    }
};

DRAVIK_GUI_TEST_MAIN_ENGLISH(EnglishFrameTest)
#include "tst_english_frame.moc"
