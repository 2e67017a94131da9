// BookmarkPane: rows, the window in front and the marks of its view.

// own
#include "bookmarks/ui/bookmarkpane.h"
#include "bookmarks/bookmarkdialogmodel.h"
#include "bookmarks/bookmarkstore.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "settings/globalsettings.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistpane.h"

// Qt
#include <QByteArray>
#include <QCoreApplication>
#include <QTreeWidget>
#include <QVariant>

// standard
#include <algorithm>
#include <limits>

namespace {

// The base is read from the global settings on each call, so rows written after that setting
// changes use the new base.
QString offsetText(int64_t value)
{
    return QString::fromStdString(bookmarkdialog::formatNumber(value, globalSettings().isOffsetInHex != 0));
}

// The bookmark's inclusive byte range, or false for an empty or negative
// length (nothing to mark or select). The end saturates instead of wrapping.
bool byteRange(const Bookmark& bookmark, int64_t& first, int64_t& last)
{
    // Example: offset 10, length 4 gives 10..13; offset INT64_MAX - 2, length 5 would pass
    // INT64_MAX, so last becomes INT64_MAX.
    if (bookmark.length <= 0)
        return false;
    first = bookmark.offset;
    last = bookmark.offset > std::numeric_limits<int64_t>::max() - (bookmark.length - 1)
               ? std::numeric_limits<int64_t>::max()
               : bookmark.offset + (bookmark.length - 1);
    return true;
}

// Four columns of width 100, in the order writeRow fills them: description, address, length and
// last byte.
CTreeListCtrl* makeBookmarkTree()
{
    return makePaneTree("bookmarkTree", {{QCoreApplication::translate("BookmarkPane", "描述"), 100},
                                         {QCoreApplication::translate("BookmarkPane", "地址"), 100},
                                         {QCoreApplication::translate("BookmarkPane", "长度"), 100},
                                         {QCoreApplication::translate("BookmarkPane", "结"), 100}});
}

}  // namespace

// Both connections have m_context as context and end with it; a right click asks for the popup
// only while a window is in front.
BookmarkPane::BookmarkPane(Host host)
    : m_host(std::move(host)),
      m_tree(makeBookmarkTree())
{
    QObject::connect(m_tree, &CTreeListCtrl::leftButtonDown, &m_context,
                     [this](CTreeListItem* item, const QPoint&) { goToRow(item); });
    QObject::connect(m_tree, &CTreeListCtrl::rightButtonUp, &m_context, [this](CTreeListItem*, const QPoint& globalPos) {
        if (activeWindow() != nullptr && m_host.showPopup)
            m_host.showPopup(globalPos);
    });
}

int BookmarkPane::paneId() const { return pane::Bookmarks; }

QWidget* BookmarkPane::widget() const { return m_tree; }

QWidget* BookmarkPane::activeWindow() const { return m_host.activeWindow ? m_host.activeWindow() : nullptr; }

// CreateSet makes a set when the front window has none, so this is null only when no window is in
// front.
BookmarkSet* BookmarkPane::activeSet() const
{
    QWidget* window = activeWindow();
    return window != nullptr ? &m_host.store->CreateSet(window) : nullptr;
}

HexEditCtrl* BookmarkPane::activeView() const
{
    QWidget* window = activeWindow();
    return window != nullptr ? window->findChild<HexEditCtrl*>() : nullptr;
}

// The first time a window comes in front: its view draws the set's
// bookmarks from then on, and the set goes with the window.
void BookmarkPane::followWindow(QWidget* window)
{
    // The property makes the connections below happen once per window, however often it comes to
    // the front.
    if (window->property("bookmarksFollowed").toBool())
        return;
    window->setProperty("bookmarksFollowed", true);
    BookmarkStore* store = m_host.store;
    const BookmarkWindow key = window;
    // The set goes when the window is destroyed; with m_tree as context the connection ends if the
    // tree goes first.
    QObject::connect(window, &QObject::destroyed, m_tree, [store, key] { store->RemoveSet(key); });
    if (HexEditCtrl* view = window->findChild<HexEditCtrl*>()) {
        // The callback captures store and key rather than the set and looks the set up on each
        // call, so it sees current bookmarks and adds nothing once the set is gone.
        view->setBookmarkMarks([store, key](int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) {
            const BookmarkSet* set = store->FindSet(key);
            if (set == nullptr)
                return;
            for (const auto& bookmark : set->bookmarks()) {
                int64_t from = 0;
                int64_t to = 0;
                if (byteRange(*bookmark, from, to) && to >= first && from <= last)
                    ranges.emplace_back(from, to);
            }
        });
    }
}

void BookmarkPane::refill()
{
    QWidget* window = activeWindow();
    // m_shown names the window whose rows the tree holds; bookmarkOf depends on it.
    m_shown = window;
    // Redraw stays off while rows are deleted and added, and is turned on once at the end.
    m_tree->setRedraw(false);
    m_tree->deleteAllItems();
    if (window != nullptr) {
        followWindow(window);
        BookmarkSet& set = m_host.store->CreateSet(window);
        for (const auto& bookmark : set.bookmarks())
            addRow(bookmark.get());
    }
    m_tree->setRedraw(true);
}

void BookmarkPane::redrawMarks()
{
    if (HexEditCtrl* view = activeView())
        view->update();
}

void BookmarkPane::windowClosing(QWidget* window, const std::string& path)
{
    m_host.store->Retire(window, path);
    // Retire deleted the bookmarks these rows point to, so the rows go too when they belong to
    // this window.
    if (window == m_shown)
        m_tree->deleteAllItems();
}

void BookmarkPane::restoreRecent(QWidget* window, const std::string& path)
{
    if (window == nullptr || m_host.store->restoreRecent(window, path).empty())
        return;
    followWindow(window);
    // Rows are rebuilt only for the window in front; the view is redrawn either way to show the
    // restored marks.
    if (window == activeWindow())
        refill();
    if (HexEditCtrl* view = window->findChild<HexEditCtrl*>())
        view->update();
}

void BookmarkPane::addRow(Bookmark* bookmark)
{
    CTreeListItem* item = m_tree->insertItem(QString());
    // The row stores the bookmark's raw address in column 0's user data, which bookmarkOf checks
    // against the set before use.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(bookmark)));
    writeRow(item, *bookmark);
}

void BookmarkPane::writeRow(CTreeListItem* item, const Bookmark& bookmark)
{
    m_tree->setItemText(item, 0, QString::fromStdString(bookmark.description));
    m_tree->setItemText(item, 1, offsetText(bookmark.offset));
    m_tree->setItemText(item, 2, offsetText(bookmark.length));
    // The last column is the last byte: offset 16, length 4 gives 19.
    m_tree->setItemText(item, 3, offsetText(bookmark.offset + bookmark.length - 1));
}

Bookmark* BookmarkPane::bookmarkOf(CTreeListItem* item) const
{
    // A row counts only while the front window is the one the rows were filled for, and its stored
    // address is returned only while the set still owns that bookmark, so a removed bookmark is
    // never reached through an old row.
    if (item == nullptr || activeWindow() != m_shown)
        return nullptr;
    const BookmarkSet* set = m_shown != nullptr ? m_host.store->FindSet(m_shown.data()) : nullptr;
    if (set == nullptr)
        return nullptr;
    auto* bookmark = static_cast<Bookmark*>(item->data(0, Qt::UserRole).value<void*>());
    for (const auto& owned : set->bookmarks())
        if (owned.get() == bookmark)
            return bookmark;
    return nullptr;
}

void BookmarkPane::goToRow(CTreeListItem* item)
{
    const Bookmark* bookmark = bookmarkOf(item);
    HexEditCtrl* view = activeView();
    if (bookmark == nullptr || view == nullptr)
        return;
    HexEditModel& model = view->model();
    // An empty document leaves the caret where it is.
    if (model.size() <= 0)
        return;
    // For a 12-byte document: offset 10, length 4 gives 10..13, cut to 10..11. Length 0 leaves
    // last at -1, and offset 20 lies past the end; both take the first branch.
    int64_t first = bookmark->offset;
    int64_t last = -1;
    if (byteRange(*bookmark, first, last))
        last = std::min(last, model.size() - 1);
    // The model keeps both ends inside the document; a range that starts
    // past the end selects nothing.
    if (first < 0 || first >= model.size() || last < first)
        model.setCaretAndSelection(bookmark->offset, bookmark->offset, -1);
    else
        model.setCaretAndSelection(first, first, last);
    view->scrollCaretIntoView();
    view->update();
    view->sendStatus();
}
