#pragma once
// BookmarkPane: the bookmarks of the document window in front (pane 61463,
// "书签"): one row per bookmark in the window's order, with its description,
// offset, length and last byte in the current offset radix. It runs the
// bookmark commands the main frame passes on (add, edit, delete, clear,
// import, export, apply a recent set), draws the window's bookmarks in its
// hex view, and goes to a bookmark when its row is clicked.
//
// Each document window has its own set in the store (BookmarkStore, keyed by
// the window): made when the window first comes in front, handed to the
// recent sets when it closes (windowClosing), dropped when it goes. A
// bookmark keeps its offset and length when bytes are inserted or deleted
// before it: it names a place in the document, not the bytes that were
// there.
//
// The frame's side (which window is in front, showing the pane, the popup
// with the frame's commands) comes through Host. Rows are the control's
// items (bookmarks are made one by one by hand; an imported file is the
// only bulk source, and it is capped by the store). UI thread only.

// own
#include "widgets/commandtarget.h"
#include "widgets/pane.h"

// Qt
#include <QCoreApplication>
#include <QObject>
#include <QPointer>

// standard
#include <functional>
#include <string>

class BookmarkSet;
class BookmarkStore;
class CProfileFile;
class CTreeListCtrl;
class HexEditCtrl;
class QPoint;
class QTreeWidgetItem;
struct Bookmark;
using CTreeListItem = QTreeWidgetItem;

class BookmarkPane : public Pane, public CommandTarget {
    Q_DECLARE_TR_FUNCTIONS(BookmarkPane)
public:
    struct Host {
        BookmarkStore* store = nullptr;
        CProfileFile* profile = nullptr;  // the dialog's history (may be null)
        // The document window in front, or null.
        std::function<QWidget*()> activeWindow;
        // Shows this pane.
        std::function<void()> showPane;
        // The pane's popup "书签" at a global position.
        std::function<void(const QPoint&)> showPopup;
    };
    explicit BookmarkPane(Host host);

    int paneId() const override;
    QWidget* widget() const override;
    void offsetRadixChanged() override { refill(); }
    CommandTarget* commandTarget() override { return this; }

    // The bookmark commands (bookmarkpane_commands.cpp): enabled while a
    // document window is in front; delete and edit also need a selected row,
    // a recent set its entry in the list.
    bool commandState(int id, CommandState& state) override;
    bool runCommand(int id) override;

    // The window in front changed: the rows are those of its set (made
    // now when it has none) and its view draws them.
    void refill();
    // The view in front draws its bookmarks again.
    void redrawMarks();
    // The window closes: its bookmarks become the recent set named path.
    void windowClosing(QWidget* window, const std::string& path);
    // A document opened in window: the recent set named path, if any, comes
    // back as its bookmarks, drawn and listed at once.
    void restoreRecent(QWidget* window, const std::string& path);

    CTreeListCtrl* tree() const { return m_tree; }
    // The context for connections that reach this pane: they end with it,
    // while the tree (the dock's) may outlive it.
    QObject* context() { return &m_context; }
    // The bookmark of a row of the window in front (null when it is none).
    Bookmark* bookmarkOf(CTreeListItem* item) const;
    // What a click on a row does: the view in front selects the bookmark's
    // bytes (the end kept inside the document) and scrolls to them.
    void goToRow(CTreeListItem* item);

private:
    // The window in front, its set (made when missing) and its hex view.
    QWidget* activeWindow() const;
    BookmarkSet* activeSet() const;
    HexEditCtrl* activeView() const;
    void followWindow(QWidget* window);

    void addRow(Bookmark* bookmark);
    void writeRow(CTreeListItem* item, const Bookmark& bookmark);

    // The commands.
    void add();
    void edit();
    void removeSelected();
    void clear();
    void importFile();
    void exportFile();
    void applyRecent(int index);

    Host m_host;
    QObject m_context;
    CTreeListCtrl* m_tree;
    QPointer<QWidget> m_shown;  // the window whose rows are shown
};
