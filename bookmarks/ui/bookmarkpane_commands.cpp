// BookmarkPane: the bookmark commands, as the main frame passes them on.

// own
#include "bookmarks/ui/bookmarkpane.h"
#include "bookmarks/bookmarkdialogmodel.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/ui/bookmarkdialog.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"
#include "widgets/filechooser.h"
#include "widgets/treelistctrl.h"

// Qt
#include <QFileInfo>

namespace {

// The filter both file dialogs show; exportFile adds the matching ".dkbm" when the chosen name has
// no suffix.
const QString kFilter = QStringLiteral("Bookmark Files(*.dkbm)");

// The recent-set commands form one contiguous id range, and an id's distance from
// RecentBookmarkFirst is its index into the store's recent list.
bool isRecentCommand(int id) { return id >= cmd::RecentBookmarkFirst && id <= cmd::RecentBookmarkLast; }

bool isBookmarkCommand(int id)
{
    switch (id) {
    case cmd::AddBookmark:
    case cmd::DeleteBookmark:
    case cmd::ClearBookmarks:
    case cmd::EditBookmark:
    case cmd::ImportBookmarks:
    case cmd::ExportBookmarks:
        return true;
    default:
        return isRecentCommand(id);
    }
}

}  // namespace

// Returning false tells the caller the id is not a bookmark command, so it can be offered
// elsewhere; true means state was set. Every command needs a window in front. Delete and edit also
// need the selected row to map to a bookmark of that window. A recent command needs its index
// below the list size: with two recent sets, RecentBookmarkFirst + 2 stays disabled.
bool BookmarkPane::commandState(int id, CommandState& state)
{
    if (!isBookmarkCommand(id))
        return false;
    state.enabled = activeWindow() != nullptr;
    if (id == cmd::DeleteBookmark || id == cmd::EditBookmark)
        state.enabled = state.enabled && bookmarkOf(m_tree->selectedItem()) != nullptr;
    else if (isRecentCommand(id))
        state.enabled = state.enabled && size_t(id - cmd::RecentBookmarkFirst) < m_host.store->recent().size();
    return true;
}

// The state is checked again, so a command run while disabled does nothing but is still reported
// as handled by returning true.
bool BookmarkPane::runCommand(int id)
{
    CommandState state;
    if (!commandState(id, state))
        return false;
    if (!state.enabled)
        return true;
    // The rows must be the front window's before a command works on them.
    if (activeWindow() != m_shown)
        refill();
    switch (id) {
    case cmd::AddBookmark:
        add();
        break;
    case cmd::DeleteBookmark:
        removeSelected();
        break;
    case cmd::ClearBookmarks:
        clear();
        break;
    case cmd::EditBookmark:
        edit();
        break;
    case cmd::ImportBookmarks:
        importFile();
        break;
    case cmd::ExportBookmarks:
        exportFile();
        break;
    // Only recent ids reach this branch, because commandState turned away every other id.
    default:
        applyRecent(id - cmd::RecentBookmarkFirst);
        break;
    }
    return true;
}

// The dialog is preset from the front view: its selection if there is one, otherwise caretBookmark
// at the caret. With no view, no preset is passed and documentLength stays -1; an empty document
// (length 0) also gets no preset.
void BookmarkPane::add()
{
    HexEditCtrl* view = activeView();
    Bookmark preset;
    bool hasPreset = false;
    int64_t documentLength = -1;
    if (view != nullptr) {
        // Bytes still being typed are committed first, so that size, caret and selection include
        // them.
        view->commitTyping();
        const HexEditModel& model = view->model();
        documentLength = model.size();
        // Without a selection the byte under the caret is what the user points at.
        preset = model.hasSelection() ? Bookmark{std::string(), model.selectionStart(), model.selectionLength()}
                                      : bookmarkdialog::caretBookmark(model.caret(), documentLength);
        hasPreset = documentLength > 0;
    }
    Bookmark made;
    // When the dialog is cancelled, nothing changes. Its number base comes from the profile's
    // remembered opening base, whereas edit follows the global offset radix.
    if (!execBookmarkDialog(view, m_host.profile, hasPreset ? &preset : nullptr,
                            bookmarkdialog::openingBaseIsHex(m_host.profile), documentLength, made))
        return;
    // The set is looked up only after the modal dialog closes, so the bookmark goes to whichever
    // window is in front then; null means there is none.
    BookmarkSet* set = activeSet();
    if (set == nullptr)
        return;
    // The row points at the bookmark the set holds, not at the local made.
    addRow(set->add(std::move(made)));
    redrawMarks();
    // showPane is optional in Host, and a null function is skipped.
    if (m_host.showPane)
        m_host.showPane();
}

// Unlike add, the dialog opens on the existing bookmark itself as its preset.
void BookmarkPane::edit()
{
    CTreeListItem* item = m_tree->selectedItem();
    Bookmark* bookmark = bookmarkOf(item);
    if (bookmark == nullptr)
        return;
    Bookmark changed;
    HexEditCtrl* view = activeView();
    const int64_t documentLength = view != nullptr ? view->model().size() : -1;
    if (!execBookmarkDialog(view, m_host.profile, bookmark, globalSettings().isOffsetInHex != 0, documentLength,
                            changed))
        return;
    // The dialog is modal, yet the window may have gone meanwhile.
    bookmark = bookmarkOf(item);
    if (bookmark == nullptr)
        return;
    *bookmark = changed;
    // The row is rewritten in place and keeps its position in the list.
    writeRow(item, *bookmark);
    redrawMarks();
}

// Nothing happens when no row is selected or when the row's bookmark is not one of the front
// window's; otherwise both the row and the set's bookmark go.
void BookmarkPane::removeSelected()
{
    CTreeListItem* item = m_tree->selectedItem();
    Bookmark* bookmark = bookmarkOf(item);
    BookmarkSet* set = activeSet();
    if (bookmark == nullptr || set == nullptr)
        return;
    m_tree->deleteItem(item);
    set->remove(bookmark);
    redrawMarks();
}

// The question is asked only when the set has bookmarks, and its default button is No; an empty
// set is cleared without asking.
void BookmarkPane::clear()
{
    BookmarkSet* set = activeSet();
    if (set == nullptr)
        return;
    // Every bookmark of the window goes at once and there is no undo for it.
    if (!set->empty()
        && ShowMessage(msg::ClearBookmarksQuestion, MessageWarning, MsgYesNo | MsgIconQuestion | MsgDefaultButton2)
               != MsgResultYes)
        return;
    // The set is looked up again after the message box, since the front window can change while it
    // is shown.
    set = activeSet();
    if (set == nullptr)
        return;
    set->clear();
    m_tree->deleteAllItems();
    redrawMarks();
}

void BookmarkPane::importFile()
{
    // The chooser's parent is the front view, which may be null; an empty path means the choice
    // was cancelled.
    const QString path = fileChooser().openFileName(activeView(), tr("输入书签"), kFilter);
    QWidget* window = activeWindow();
    if (path.isEmpty() || window == nullptr)
        return;
    // The size before the import marks where new rows begin. Rows are added for indexes from
    // before up to the new size: 3 bookmarks plus 5 imported gives rows for indexes 3 to 7.
    const size_t before = activeSet()->size();
    bool damaged = false;
    // A result of 0 means the file could not be opened. When damaged comes back set, the warning
    // states how many bookmarks were still added.
    if (m_host.store->ImportFile(window, path.toStdString(), &damaged) == 0) {
        ShowMessage(formatStringId(msg::CannotOpenFile, path.toStdString()), MessageError);
        return;
    }
    BookmarkSet* set = activeSet();
    for (size_t i = before; i < set->size(); ++i)
        addRow(&set->at(i));
    redrawMarks();
    if (damaged)
        ShowMessage(formatStringId(msg::BookmarkFileDamaged, path.toStdString(), int64_t(set->size() - before)),
                    MessageWarning);
}

void BookmarkPane::exportFile()
{
    QString path = fileChooser().saveFileName(activeView(), tr("输出书签"), QString(), kFilter);
    QWidget* window = activeWindow();
    if (path.isEmpty() || window == nullptr)
        return;
    // The default extension, as the save dialog gives a name typed without one.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dkbm");
    // ExportFile returns 0 when the file cannot be created and -1 for other failures; any other
    // value shows nothing.
    switch (m_host.store->ExportFile(window, path.toStdString())) {
    case 0:
        ShowMessage(msg::CannotCreateFile, MessageError);
        break;
    case -1:
        ShowMessage(msg::UnknownError, MessageError);
        break;
    default:
        break;
    }
}

// A negative index is ignored. The store applies the recent set at index to the window and returns
// the bookmarks it added, and each one gets a row.
void BookmarkPane::applyRecent(int index)
{
    QWidget* window = activeWindow();
    if (window == nullptr || index < 0)
        return;
    for (Bookmark* copy : m_host.store->applyRecent(size_t(index), window))
        addRow(copy);
    redrawMarks();
}
