#pragma once
// CMainFrame: the main window. Owns the menu bar (menu 128, or 129 while a
// document is open), the six toolbars, the five-pane status bar, the document
// tabs (a QMdiArea in tabbed mode) and the seven docking panes with their
// content widgets. It is the switchboard between the document views and the
// panes: views report caret, size, value and mode changes through the show...()
// calls and the signals below, and the frame turns them into status texts and
// pane updates. It handles the application-wide commands it owns (panes,
// help, web site) and writes its layout and placement when it closes.
//
// Owns every widget it creates (Qt parent ownership). UI thread only.

// own
#include "widgets/commandtarget.h"
#include "widgets/pane.h"

// Qt
#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

// standard
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CommandSet;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QToolBar;

class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds status bar, command bars, tabs and panes, restores the saved bar
    // state and pane layout. False when a part could not be made.
    bool create();

    QMdiArea* mdiArea() const { return m_mdiArea; }
    // The document window the user sees in front, whatever activated it (or
    // null without one). The area's own current window is empty until a
    // window was activated while the main window was active, and again while
    // another top-level window (a dialog, the start-up) holds the activation.
    QMdiSubWindow* activeDocumentWindow() const;
    CommandSet* commands() const { return m_commands; }
    // The next targets after the active child window: the frame itself, then
    // the application.
    void setApplicationTarget(CommandTarget* target) { m_appTarget = target; }

    // The panes. Each subsystem gives its pane before create() docks them
    // (app/panes.cpp lists them); a second pane with the same id is refused.
    bool addPane(std::unique_ptr<Pane> content);
    // The pane of the given class (null without one).
    template <class T>
    T* paneContent() const
    {
        for (const auto& content : m_contents)
            if (auto* found = dynamic_cast<T*>(content.get()))
                return found;
        return nullptr;
    }
    QDockWidget* pane(int paneId) const;
    bool isPaneOpen(int paneId) const;
    void showPane(int paneId);
    void togglePane(int paneId);
    // The pane a View menu command shows or hides; 0 when id is none.
    int paneOfCommand(int id) const;

    // Status bar texts (the views' caret, size, value and insert-mode reports).
    // Offsets take the digits the document's size needs (as its offset
    // column does); without an active document the panes are empty.
    void showCaretOffset(int64_t offset);
    // The view's selection (length 0: none); while there is one the offset
    // pane shows its start, end and length instead of the caret.
    void showSelection(int64_t start, int64_t length);
    void showDocumentSize(int64_t size);
    void clearDocumentStatus();
    void showCaretValue(const QString& value);
    void showInsertMode(bool insert);
    QLabel* statusPane(int index) const;

    // The view in front reports the bytes at its caret: the panes follow.
    void showCaretBytes(QWidget* view, const QByteArray& bytes);
    // A view opened for comparison; the second call pairs it with the first.
    void registerComparePeer(QWidget* view);
    // Forgets a window waiting for its partner (the partner failed to open).
    void clearComparePeers() { m_compareSlots[0] = nullptr; m_compareSlots[1] = nullptr; }
    // The comparison of two files (asked by a hand-over in compare mode).
    void compareFiles(const QString& first, const QString& second);
    // A comparison's two windows side by side, free of the tabs, the other
    // documents minimised; showTabs() returns to the tabs (mainframe_compare.cpp).
    void showSideBySide(QMdiSubWindow* left, QMdiSubWindow* right);
    void showTabs();
    // The main window's title: the program's name and the active document's title.
    void setActiveDocumentTitle(const QString& title);

    // The recent-file entries of the File menu (commands 57616 + i).
    void setRecentFiles(const QStringList& paths);
    const QStringList& recentFiles() const { return m_recentFiles; }

    // Chooses menu 128 (no document) or 129 (a document is open).
    void updateMenuBar();
    QMenu* menu(const QString& objectName) const;
    QToolBar* toolBar(int resourceId) const;
    QTabBar* tabBar() const;

    // Another instance asked this one to come forward (the hand-over message).
    void bringToFront();
    // Print preview shows only the preview: bars, tabs and panes go away.
    void setPrintPreviewMode(bool on);
    // Called after the offset radix changed: result lists and views reformat.
    void offsetRadixChanged();

    // Window placement in SEC_WINPOS_CFG: read on start-up, written on close.
    void restorePlacement();
    void writePlacement();

    // CommandTarget: the frame's own commands.
    bool commandState(int id, CommandState& state) override;
    bool runCommand(int id) override;

signals:
    void filesDropped(const QStringList& paths);
    void displaySettingsChanged();                           // every view re-applies
    void comparePeersPaired(QWidget* first, QWidget* second);
    void compareFilesRequested(const QString& first, const QString& second);
    void activeWindowChanged(QMdiSubWindow* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation steps, each in its own file by concern.
    bool createStatusBar();
    void addWritingToggle(class QStatusBar* bar);
    // The status panes' texts around their numbers.
    static QString offsetText(const QString& number);
    static QString selectionText(const QString& start, const QString& end, const QString& length);
    static QString valueText(const QString& value);
    static QString sizeText(const QString& bytes);
    bool createCommandBars();
    void createActions();
    void buildMenus();
    QMenu* buildFileMenu(bool documentOpen);
    QMenu* addMenu(std::vector<QMenu*>& bar, const QString& title, const QString& name);
    void addCommands(QMenu* menu, std::initializer_list<int> ids);
    bool createToolBar(int resourceId, const QString& title, std::initializer_list<int> ids);
    void createPanes();
    void attachTabBar();
    void restoreBarState();
    void saveBarState();

    std::vector<CommandTarget*> route();
    void reportActiveWindow();
    void tabContextMenu(int tabIndex, const QPoint& globalPos);
    bool tabDoubleClicked(int tabIndex);
    bool dragOverTab(QEvent* event);
    void activateTab(int tabIndex);
    // The document tab step places after the current one (wrapping around).
    void activateNeighbourDocument(int step);
    void refreshMruMenu();
    // The settings dialog, modal over the frame; whatever the user chose, the
    // hex-view font is made again and every open view re-applies the settings.
    void runSettings();
    void helpContents();
    void openWebSite();

    QMdiArea* m_mdiArea = nullptr;
    CommandSet* m_commands = nullptr;
    CommandTarget* m_appTarget = nullptr;
    std::vector<QMenu*> m_menus128;
    std::vector<QMenu*> m_menus129;
    int m_shownMenu = 0;
    std::map<int, QToolBar*> m_toolBars;
    std::map<int, QDockWidget*> m_panes;
    QLabel* m_statusPanes[5] = {};
    int64_t m_statusCaret = -1;  // what the offset pane shows (-1: nothing)
    int64_t m_statusSize = 0;
    int64_t m_statusSelectionStart = 0;
    int64_t m_statusSelectionLength = 0;  // 0: no selection
    QMenu* m_tabMenu = nullptr;
    QPointer<QTabBar> m_tabBar;
    // The window last reported through activeWindowChanged.
    QPointer<QMdiSubWindow> m_reportedWindow;

    // The panes' contents in the order given; the docks own their widgets.
    std::vector<std::unique_ptr<Pane>> m_contents;

    QStringList m_recentFiles;
    QPointer<QWidget> m_compareSlots[2];
    // What print preview hid, to show it again afterwards.
    std::vector<QPointer<QWidget>> m_hiddenForPreview;
    // Showing the panes again one by one would make the last shown the
    // front tab of its group; the saved layout puts back the user's tabs.
    QByteArray m_layoutBeforePreview;
    bool m_inPreview = false;
};
