// own
#include "search/ui/findresultspane.h"
#include "core/hexeditmodel.h"
#include "core/viewgeometry.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// Qt
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QTableView>

// standard
#include <algorithm>
#include <limits>

namespace {

// A table view numbers its rows with int.
constexpr int64_t kMaxRows = std::numeric_limits<int>::max() - 1;

}  // namespace

// The public constructor makes its own table view, with no parent, and names it so it can be
// found.
FindResultsPane::FindResultsPane() : FindResultsPane(new QTableView, nullptr)
{
    m_list->setObjectName(QStringLiteral("findResultsList"));
}

FindResultsPane::FindResultsPane(QTableView* list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
{
    setObjectName(QStringLiteral("findResultsPane"));
    // A report list: whole rows, one selected, no grid, no row numbers.
    list->setModel(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setCornerButtonEnabled(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height: the font's line height plus 4 pixels.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->horizontalHeader()->setHighlightSections(false);
    list->setColumnWidth(0, 60);
    list->setColumnWidth(1, 250);
    // A single click on any row goes to activateRow, which ignores rows that are not live.
    connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { activateRow(index.row()); });
}

int FindResultsPane::paneId() const { return pane::Find; }

QWidget* FindResultsPane::widget() const { return m_list; }

void FindResultsPane::docked(QMdiArea* documents)
{
    if (documents == nullptr)
        return;
    // The area may be destroyed before the queued call runs; the guard then makes the call do
    // nothing.
    QPointer<QMdiArea> alive(documents);
    connect(documents, &QMdiArea::subWindowActivated, this, [this, alive](QMdiSubWindow* window) {
        if (window != nullptr) {
            showWindow(window);
            return;
        }
        // Nothing active: the last window closed, or the frame lost the
        // focus (the current window then stays). Decided once the
        // closing window has left the area.
        QMetaObject::invokeMethod(
            this,
            [this, alive] {
                // currentSubWindow can be null here, and then no listing is shown.
                if (alive != nullptr)
                    showWindow(alive->currentSubWindow());
            },
            Qt::QueuedConnection);
    });
}

FindResultsPane::~FindResultsPane()
{
    // The view is detached only if it still uses this model, so a view given another model is left
    // alone.
    if (m_list != nullptr && m_list->model() == this)
        m_list->setModel(nullptr);
}

const FindResultsPane::Listing* FindResultsPane::shownListing() const
{
    auto it = m_bindings.find(m_shown);
    // With nothing shown, or with an engine that has no binding, there is no listing and the pane
    // has zero rows.
    return m_shown != nullptr && it != m_bindings.end() ? &it->second.listing : nullptr;
}

void FindResultsPane::changeShown(const std::function<void()>& change)
{
    // Every change to which listing is shown, or to the shown listing's counts, is wrapped in a
    // model reset so the view rereads everything.
    beginResetModel();
    change();
    endResetModel();
}

void FindResultsPane::show(SearchEngine* engine)
{
    // For the same engine there is no reset, so the view keeps its scroll position and selection.
    if (engine == m_shown)
        return;
    changeShown([&] { m_shown = engine; });
    // Pruning runs after the switch, so the engine just hidden can be dropped if its window is
    // gone.
    forgetClosed();
}

void FindResultsPane::forgetClosed()
{
    for (auto it = m_bindings.begin(); it != m_bindings.end();) {
        // A binding is kept if it still has a window, or if it is the shown one or the one being
        // filled.
        if (it->second.window == nullptr && it->first != m_shown && it->first != m_filling)
            it = m_bindings.erase(it);
        else
            ++it;
    }
}

void FindResultsPane::clear()
{
    auto it = m_bindings.find(m_shown);
    if (it == m_bindings.end())
        return;
    changeShown([&] { it->second.listing = Listing{}; });
}

void FindResultsPane::bindEngine(SearchEngine* engine, QWidget* window, std::function<void()> afterActivate)
{
    // operator[] creates the binding for a new engine; for a known engine, the window and the
    // callback are replaced.
    Binding& binding = m_bindings[engine];
    binding.window = window;
    binding.afterActivate = std::move(afterActivate);
    QPointer<FindResultsPane> pane(this);
    // The handler holds a guarded pointer, so a drop that comes after the pane is gone is ignored.
    engine->setResultsDroppedHandler([pane](SearchEngine* owner) {
        if (pane != nullptr)
            pane->dropped(owner);
    });
    // From here on, recordsAdded and addRows feed this engine's listing until its summary arrives.
    m_filling = engine;
    if (engine == m_shown) {
        // If the engine is already on show, the old rows disappear through a reset. Otherwise the
        // listing is emptied quietly and show() switches to it.
        changeShown([&] { binding.listing = Listing{}; });
        return;
    }
    binding.listing = Listing{};
    show(engine);
}

FindResultsPane::Listing* FindResultsPane::liveListing(SearchEngine* engine)
{
    auto it = m_bindings.find(engine);
    if (it == m_bindings.end())
        return nullptr;
    Listing& listing = it->second.listing;
    // A listing is live when it still reads the engine's own results, with nothing copied yet, and
    // holds at least one record.
    return listing.freed == nullptr && listing.records > 0 ? &listing : nullptr;
}

void FindResultsPane::released(SearchEngine* engine)
{
    Listing* live = liveListing(engine);
    if (live == nullptr)
        return;
    Listing& listing = *live;
    if (engine != m_shown) {
        // Never shown again as it was: a new find all starts it afresh.
        listing = Listing{};
        return;
    }
    // The rows on show stay, inert, over a copy of their records.
    listing.lastOffset = engine->model().size() - 1;
    listing.freed = std::make_unique<FindResults>(engine->results());
    // Only the colour changes: data() greys every record row once freed is set.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::ForegroundRole});
}

void FindResultsPane::dropped(SearchEngine* engine)
{
    Listing* live = liveListing(engine);
    if (live == nullptr)
        return;
    Listing& listing = *live;
    // Outside a job every record has been handed over: the list is what is left.
    const int64_t remaining = static_cast<int64_t>(engine->results().size());
    const int64_t left = std::min(remaining, kMaxRows);
    // The summary counted the matches the document held; it counts the ones
    // it still holds, or a replace all would leave its old count over no rows.
    auto update = [&] {
        // Example: with 12 records, a replace all removes every match; remaining is 0, so the
        // summary is formatted again for 0 and records drops to 0, leaving only the summary row.
        if (listing.hasSummary && left != listing.records)
            listing.summary = formatStringId(msg::OccurrencesFound, remaining);
        listing.records = left;
    };
    // A listing that is not on show is updated without a model reset.
    if (engine == m_shown)
        changeShown(update);
    else
        update();
}

void FindResultsPane::showWindow(QWidget* window)
{
    SearchEngine* found = nullptr;
    if (window != nullptr) {
        for (const auto& [engine, binding] : m_bindings) {
            QWidget* owner = binding.window;
            // A binding matches when its widget is the activated window or lies inside it, as a
            // view inside an MDI subwindow does.
            if (owner != nullptr && (owner == window || window->isAncestorOf(owner))) {
                found = engine;
                break;
            }
        }
    }
    // When nothing matches, nothing is shown, so a document without results gets an empty pane.
    show(found);
}

void FindResultsPane::reformatOffsets()
{
    // data() formats the offsets from the global setting, so repainting column 1 is enough to
    // follow a change of format.
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, 1), {Qt::DisplayRole});
}

void FindResultsPane::recordsAdded(int64_t total)
{
    auto it = m_bindings.find(m_filling);
    if (it == m_bindings.end())
        return;
    Listing& listing = it->second.listing;
    // Counts are clamped so row numbers fit in int; a count that does not grow is ignored.
    total = std::min(total, kMaxRows);
    if (total <= listing.records)
        return;
    if (m_filling != m_shown) {
        listing.records = total;
        return;
    }
    // Example: with 5 rows shown and a total of 8, rows 5 to 7 are inserted and the view scrolls
    // to the end.
    beginInsertRows(QModelIndex(), static_cast<int>(listing.records), static_cast<int>(total - 1));
    listing.records = total;
    endInsertRows();
    if (m_list != nullptr)
        m_list->scrollToBottom();
}

void FindResultsPane::addRows(const std::vector<FindResultRow>& rows)
{
    auto it = m_bindings.find(m_filling);
    if (it == m_bindings.end() || rows.empty())
        return;
    // Rows that carry results are counted first, so the records always come before the summary,
    // whatever their order in the batch.
    const auto carrying = std::count_if(rows.begin(), rows.end(), [](const FindResultRow& row) { return row.carriesResult(); });
    if (carrying > 0)
        recordsAdded(it->second.listing.records + carrying);
    for (const FindResultRow& row : rows) {
        if (row.carriesResult())
            continue;
        // The summary ends the find all's rows.
        Listing& listing = it->second.listing;
        const bool shown = m_filling == m_shown;
        // No summary exists yet, so rowCount equals the record count and the summary lands last.
        const int at = rowCount();
        if (shown)
            beginInsertRows(QModelIndex(), at, at);
        listing.hasSummary = true;
        listing.summary = row.text;
        if (shown) {
            endInsertRows();
            if (m_list != nullptr)
                m_list->scrollToBottom();
        }
        // The summary ends the filling: later rows in this batch, and later calls, are ignored
        // until the next bindEngine.
        m_filling = nullptr;
        break;
    }
}

bool FindResultsPane::recordOf(int row, FindResult& result) const
{
    const Listing* listing = shownListing();
    // The row is checked twice, against the rows the listing counts and below against the records
    // actually present.
    if (listing == nullptr || row < 0 || row >= listing->records)
        return false;
    // A released listing reads its frozen copy; a live one reads the engine's current results.
    const FindResults& records = listing->freed != nullptr ? *listing->freed : m_shown->results();
    if (static_cast<size_t>(row) >= records.size())
        return false;
    result = records[static_cast<size_t>(row)];
    return true;
}

bool FindResultsPane::isLive(int row) const
{
    const Listing* listing = shownListing();
    FindResult result;
    // Released rows are inert: they are displayed but never activate.
    return listing != nullptr && listing->freed == nullptr && recordOf(row, result);
}

void FindResultsPane::activateRow(int row)
{
    FindResult result;
    if (!isLive(row) || !recordOf(row, result))
        return;
    // isLive succeeded, so a shown listing exists and with it the binding, and at() finds it.
    const Binding& binding = m_bindings.at(m_shown);
    // Copies: the calls below may end up freeing the binding's window.
    QPointer<QWidget> window = binding.window;
    const std::function<void()> after = binding.afterActivate;
    m_shown->activateResult(result);
    if (window != nullptr) {
        // This walks up from the bound widget to its enclosing subwindow and makes that subwindow
        // active; a widget outside any MDI area is passed over.
        for (QWidget* w = window; w != nullptr; w = w->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                if (QMdiArea* area = sub->mdiArea())
                    area->setActiveSubWindow(sub);
                break;
            }
        }
    }
    if (after)
        after();
}

int FindResultsPane::rowCount(const QModelIndex& parent) const
{
    const Listing* listing = shownListing();
    if (parent.isValid() || listing == nullptr)
        return 0;
    // The summary adds one more row once it exists.
    return static_cast<int>(listing->records) + (listing->hasSummary ? 1 : 0);
}

int FindResultsPane::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant FindResultsPane::data(const QModelIndex& index, int role) const
{
    const Listing* listing = shownListing();
    if (listing == nullptr || !index.isValid())
        return QVariant();
    const int row = index.row();
    // Rows past the records are the summary row: its text appears in column 1 and an empty string
    // in column 0.
    if (row >= listing->records) {
        if (role == Qt::DisplayRole && index.column() == 1 && listing->hasSummary)
            return QString::fromStdString(listing->summary);
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    if (role == Qt::ForegroundRole && listing->freed != nullptr)
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role != Qt::DisplayRole)
        return QVariant();
    // Column 0 shows the zero-based row number.
    if (index.column() == 0)
        return QString::number(row);
    FindResult result;
    if (!recordOf(row, result))
        return QString();
    const bool hex = globalSettings().isOffsetInHex != 0;
    // The digit count comes from the document's last offset, or from the offset frozen at release.
    const int64_t last = listing->freed != nullptr ? listing->lastOffset : m_shown->model().size() - 1;
    return QString::fromStdString(ViewGeometry::offsetText(result.hit.start, ViewGeometry::offsetDigits(8, last, hex), hex));
}

QVariant FindResultsPane::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? tr("索引") : tr("地址");
}
