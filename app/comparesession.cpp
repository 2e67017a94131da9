// own
#include "app/comparesession.h"
#include "app/backgroundjob.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "jobs/jobstatus.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "search/comparelisting.h"
#include "search/ui/differencepane.h"
#include "settings/showmessage.h"
#include "widgets/filechooser.h"

// Qt
#include <QApplication>
#include <QDockWidget>
#include <QStatusBar>

// standard
#include <algorithm>
#include <chrono>
#include <new>
#include <optional>

namespace {

// A listing that ends this soon shows no progress dialog.
constexpr std::chrono::milliseconds kListDisplayDelay{300};

// The one live session; QPointer turns null by itself once the session is deleted (a closed
// window's deleteLater, or start replacing it), so start and of never reach a dead session.
QPointer<CompareSession> g_session;

// The regions of list that meet [first, last] on side: the bytes they hold
// there as runs, and the offsets where the other side has bytes this one
// has not (regions empty on this side).
void regionsOn(const DifferenceList& list, int side, int64_t first, int64_t last,
               std::vector<std::pair<int64_t, int64_t>>* runs, std::vector<int64_t>* gaps)
{
    // Begins at the last region starting at or before first (clamped to 0 when lastBefore gives a
    // negative index) so a region that starts earlier but reaches into the range is kept; the
    // break below depends on the list being ordered by offset on side.
    for (int64_t i = std::max<int64_t>(list.lastBefore(side, first), 0); i < list.count(); ++i) {
        const Difference& d = list.at(i);
        if (d.offset(side) > last)
            break;
        // A region empty on this side is a gap, reported only when its offset lies inside [first,
        // last].
        if (d.length(side) == 0) {
            if (gaps != nullptr && d.offset(side) >= first)
                gaps->push_back(d.offset(side));
        } else if (runs != nullptr && d.offset(side) + d.length(side) > first) {
            // Runs are clipped to the range with inclusive ends: a region at 100 of length 20 with
            // first 110 and last 200 gives the run (110, 119).
            runs->emplace_back(std::max(d.offset(side), first), std::min(d.offset(side) + d.length(side) - 1, last));
        }
    }
}

}  // namespace

CompareSession* CompareSession::start(CMainFrame& frame, CDravikView* first, CDravikView* second, CompareMode mode)
{
    // The earlier session is deleted at once, so its destructor clears its windows' alignment
    // before the new pair is set up.
    if (g_session)
        delete g_session.data();
    auto* session = new CompareSession(frame, first, second, mode);
    g_session = session;
    // The pane is connected before the first listing, so its clicks, carries and exports reach
    // this session as soon as the list appears.
    session->connectPane();
    session->relist();
    return g_session;
}

CompareSession* CompareSession::of(const HexEditCtrl* window)
{
    // A window that belongs to neither side of the current session gets null, as does a null
    // window.
    if (!g_session || window == nullptr || g_session->sideOf(window) < 0)
        return nullptr;
    return g_session;
}

CompareSession::CompareSession(CMainFrame& frame, CDravikView* first, CDravikView* second, CompareMode mode)
    : QObject(&frame), m_frame(frame), m_mode(mode)
{
    m_views[0] = first;
    m_views[1] = second;
    // Looked up once; m_pane is a QPointer and turns null if the pane widget is destroyed first.
    m_pane = m_frame.paneContent<DifferencePane>();
    for (CDravikView* view : {first, second}) {
        // Either window going ends the comparison (posted: not while a job
        // reads). The pane may be gone already when the whole frame closes.
        connect(view, &QObject::destroyed, this, [this] {
            if (m_pane)
                m_pane->setListing(nullptr, m_mode, false);
            deleteLater();
        });
        // Each status update of either hex view runs watchEdits, which is how edits made after the
        // listing are noticed.
        connect(view->editorPane()->hexView(), &HexEditCtrl::statusUpdate, this, [this] { watchEdits(); });
    }
}

CompareSession::~CompareSession()
{
    // Only windows still alive are reached: a destroyed view turns its QPointer null and window
    // gives null for it.
    for (int side = 0; side < 2; ++side)
        if (HexEditCtrl* view = window(side))
            view->setCompareAlignment({});
}

HexEditCtrl* CompareSession::window(int side) const
{
    CDravikView* view = m_views[side];
    return view != nullptr ? view->editorPane()->hexView() : nullptr;
}

int CompareSession::sideOf(const HexEditCtrl* view) const
{
    for (int side = 0; side < 2; ++side)
        if (view != nullptr && window(side) == view)
            return side;
    return -1;
}

DifferencePane* CompareSession::pane() const { return m_pane; }

void CompareSession::connectPane()
{
    DifferencePane* list = pane();
    if (list == nullptr)
        return;
    connect(list, &DifferencePane::differenceActivated, this, [this](qint64 row) { show(row); });
    connect(list, &DifferencePane::carryRequested, this, [this](qint64 row, int toSide) { carry(row, toSide); });
    connect(list, &DifferencePane::exportRequested, this, &CompareSession::exportList);
}

bool CompareSession::listIsCurrent() const
{
    for (int side = 0; side < 2; ++side) {
        HexEditCtrl* view = window(side);
        // A gone window or a model revision other than the one recorded at the last listing makes
        // the list stale.
        if (view == nullptr || view->model().revision() != m_listedRevisions[side])
            return false;
    }
    return true;
}

void CompareSession::watchEdits()
{
    // Nothing is posted while a listing runs, when a relist is already posted, before the first
    // list exists, or when the list still matches both documents.
    if (m_listing || m_relistPosted || !m_list || listIsCurrent())
        return;
    m_relistPosted = true;
    // Queued so the relist runs after the command that changed the bytes has returned;
    // m_relistPosted folds many status updates into one relist.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_relistPosted = false;
            // Checked again because a step or carry may have relisted before this queued call ran.
            if (!listIsCurrent())
                relist();
        },
        Qt::QueuedConnection);
}

bool CompareSession::relist()
{
    HexEditCtrl* one = window(0);
    HexEditCtrl* two = window(1);
    if (one == nullptr || two == nullptr || m_listing)
        return false;
    // Guards against re-entry: status updates during the job reach watchEdits, which returns at
    // once, and a nested relist returns false.
    m_listing = true;
    // The revisions are taken before reading, so listIsCurrent ties the new list to exactly these
    // bytes.
    m_listedRevisions[0] = one->model().revision();
    m_listedRevisions[1] = two->model().revision();
    std::optional<DifferenceListing> listing;
    {
        const DocumentReader first(one->model());
        const DocumentReader second(two->model());
        QtJobRunner& runner = viewJobRunner(*m_views[0]);
        JobStatus& status = runner.status();
        status.prepare(msg::CompareTitle, 0);
        const CompareMode mode = m_mode;
        BackgroundJob guardFirst(*m_views[0]->editorPane());
        BackgroundJob guardSecond(*m_views[1]->editorPane());
        // The lambda captures the block's readers, status and listing by reference; listing is
        // read only after the block ends. The progress dialog waits kListDisplayDelay before it
        // appears.
        runner.runDelayed(
            [&] {
                try {
                    listing = listDifferences(first, second, mode, &status);
                } catch (const std::bad_alloc&) {
                    // Running out of memory leaves no listing: the message below is shown and an
                    // empty list is installed.
                    listing.reset();
                }
            },
            kListDisplayDelay);
    }
    m_listing = false;
    const bool completed = listing && listing->completed();
    if (!listing)
        ShowMessage(msg::OutOfMemory, MessageError);
    else if (listing->readFailed)
        ShowMessage(tr("读取文件时出错, 差异列表不完整.").toStdString(), MessageError);
    // An empty list stands in on failure, so after the first relist m_list is never null (carry
    // relies on this when it reads m_list->count()).
    m_list = std::make_shared<DifferenceList>(listing ? std::move(listing->list) : DifferenceList());
    // Keeps the last shown index inside the new list: 7 with a new list of 5 becomes 4, and an
    // empty list gives -1.
    m_current = std::min(m_current, m_list->count() - 1);
    if (DifferencePane* list = pane()) {
        // The pane is told the listing is incomplete when it was cancelled or failed.
        list->setListing(m_list, m_mode, !completed);
        // Opened with the comparison; a user who closes it keeps it closed.
        if (!m_paneShown) {
            // Its first showing puts it in the find group, unless the user placed it.
            QDockWidget* dock = m_frame.pane(pane::Differences);
            QDockWidget* find = m_frame.pane(pane::Find);
            // Tabified only when the pane is hidden, docked and not already grouped with another
            // pane.
            if (dock != nullptr && find != nullptr && dock->isHidden() && !dock->isFloating()
                && m_frame.tabifiedDockWidgets(dock).isEmpty())
                m_frame.tabifyDockWidget(find, dock);
            m_frame.showPane(pane::Differences);
        }
        m_paneShown = true;
    }
    // Rerun after every listing, so the windows' closures hold the new list.
    applyAlignment();
    return completed;
}

void CompareSession::applyAlignment()
{
    for (int side = 0; side < 2; ++side) {
        HexEditCtrl* view = window(side);
        if (view == nullptr)
            continue;
        // Modes other than aligned take the alignment away from both windows.
        if (m_mode != CompareMode::Aligned) {
            view->setCompareAlignment({});
            continue;
        }
        // Each closure keeps its own shared_ptr, so a window's alignment stays valid after a later
        // relist replaces m_list.
        std::shared_ptr<const DifferenceList> list = m_list;
        HexEditCtrl::CompareAlignment alignment;
        alignment.partnerOffset = [list, side](int64_t offset) { return list->mapOffset(side, offset); };
        alignment.differences = [list, side](int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& runs) {
            regionsOn(*list, side, first, last, &runs, nullptr);
        };
        alignment.gaps = [list, side](int64_t first, int64_t last, std::vector<int64_t>& gaps) {
            regionsOn(*list, side, first, last, nullptr, &gaps);
        };
        view->setCompareAlignment(std::move(alignment));
    }
}

void CompareSession::show(int64_t index)
{
    if (!m_list || index < 0 || index >= m_list->count())
        return;
    m_current = index;
    const Difference& d = m_list->at(index);
    // The other window first: the active one's scrolling comes last and the
    // other follows it.
    HexEditCtrl* active = window(0);
    // Window 1 counts as active only when a document window is active and the focus lies inside
    // window 1; otherwise window 0 is.
    if (m_frame.activeDocumentWindow() != nullptr && window(1) != nullptr
        && window(1)->isAncestorOf(QApplication::focusWidget()))
        active = window(1);
    for (int side : {1 - sideOf(active), sideOf(active)}) {
        HexEditCtrl* view = window(side);
        if (view == nullptr)
            continue;
        HexEditModel& model = view->model();
        // An offset past the end of this side is clamped to the document size, e.g. 5000 in a
        // 4096-byte document puts the caret at 4096.
        const int64_t at = std::min(d.offset(side), model.size());
        model.setCaretAndSelection(at, at, -1);
        view->scrollCaretIntoView();
        view->update();
    }
    if (active != nullptr)
        active->sendStatus();
    if (DifferencePane* list = pane())
        list->setCurrentRow(index);
    // The number shown is 1-based: index 0 of 12 differences reads 1 / 12.
    m_frame.statusBar()->showMessage(tr("差异 %1 / %2").arg(index + 1).arg(m_list->count()));
}

int64_t CompareSession::differenceAtCaret(HexEditCtrl* view) const
{
    const int side = sideOf(view);
    if (!m_list || side < 0)
        return -1;
    const int64_t at = m_list->indexAt(side, view->model().caret());
    // A caret inside no region falls back to the last difference shown.
    return at >= 0 ? at : m_current;
}

bool CompareSession::step(HexEditCtrl* view, bool forward)
{
    // A stale list is rebuilt first so the step walks the differences of the current bytes.
    if (!listIsCurrent())
        relist();
    const int side = sideOf(view);
    if (!m_list || side < 0)
        return false;
    const int64_t caret = view->model().caret();
    int64_t index = -1;
    // Where the last step left the caret, the list goes on from there (two
    // regions may begin at one offset of this side).
    if (m_current >= 0 && m_current < m_list->count()
        && m_list->at(m_current).offset(side) == std::min(caret, view->model().size()))
        index = forward ? m_current + 1 : m_current - 1;
    else
        index = forward ? m_list->firstAfter(side, caret) : m_list->lastBefore(side, caret);
    // Nothing that way (firstAfter and lastBefore give out-of-range indices) shows nothing and
    // returns false.
    if (index < 0 || index >= m_list->count())
        return false;
    show(index);
    return true;
}

bool CompareSession::carry(int64_t index, int toSide)
{
    if (!listIsCurrent())
        relist();
    HexEditCtrl* target = window(toSide);
    HexEditCtrl* source = window(1 - toSide);
    if (!m_list || target == nullptr || source == nullptr || index < 0 || index >= m_list->count())
        return false;
    const Difference d = m_list->at(index);
    const int fromSide = 1 - toSide;
    const int64_t length = d.length(fromSide);
    std::vector<uint8_t> bytes;
    try {
        // A huge region can make the buffer allocation throw; that is reported and neither
        // document changes.
        bytes.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        ShowMessage(msg::OutOfMemory, MessageError);
        return false;
    }
    // A region empty on the source side needs no read; the target's bytes are then only deleted.
    if (length > 0 && !source->model().readRange(bytes.data(), length, d.offset(fromSide))) {
        ShowMessage(msg::CarryReadFailed, MessageError);
        return false;
    }
    HexEditModel& model = target->model();
    const int64_t at = d.offset(toSide);
    const int64_t replaced = d.length(toSide);
    // The compare windows refuse typing; this command is the one edit they take.
    const bool readOnly = model.readOnly();
    // Writing is allowed only for this edit; the previous read-only state is restored right after.
    model.setReadOnly(false);
    // Equal lengths overwrite in place; an empty target inserts; an empty source deletes;
    // otherwise the old bytes are deleted and the new ones inserted at the same offset, e.g. 3
    // target bytes replaced by 5 source bytes.
    if (replaced > 0 && length == replaced)
        model.addAction(EditKind::Overwrite, at, std::move(bytes), replaced);
    else if (replaced == 0)
        model.addAction(EditKind::Insert, at, std::move(bytes), 0);
    else if (length == 0)
        model.addDelete(at, replaced);
    else {
        model.addDelete(at, replaced);
        model.addAction(EditKind::Insert, at, std::move(bytes), 0);
    }
    model.setReadOnly(readOnly);
    target->update();
    relist();
    // The same index is shown in the new list, clamped: carrying index 4 of 5 leaves 4 differences
    // and shows index 3.
    if (m_list->count() > 0)
        show(std::min(index, m_list->count() - 1));
    else
        m_frame.statusBar()->showMessage(tr("两个文件相同."));
    return true;
}

void CompareSession::exportList()
{
    if (!m_list)
        return;
    const QString path = fileChooser().saveFileName(&m_frame, tr("导出差异列表"), QStringLiteral("differences.txt"),
                                                    tr("文本文件 (*.txt);;所有文件 (*)"));
    // A cancelled chooser gives an empty path and nothing is written.
    if (path.isEmpty())
        return;
    if (!writeDifferenceList(*m_list, path.toStdString()))
        ShowMessage(msg::CannotCreateFile, MessageError);
}
