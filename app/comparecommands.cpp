// own
#include "app/comparecommands.h"
#include "app/backgroundjob.h"
#include "app/childframe.h"
#include "app/comparesession.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/datasource.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "jobs/ui/qtjobrunner.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "search/comparedialogmodel.h"
#include "search/comparejob.h"
#include "search/differencescan.h"
#include "search/ui/comparedialog.h"
#include "settings/showmessage.h"

// Qt
#include <QMdiSubWindow>
#include <QPointer>

// standard
#include <algorithm>
#include <chrono>

namespace comparecommands {

namespace {

// A scan that ends this soon shows no progress dialog.
constexpr std::chrono::milliseconds kScanDisplayDelay{300};

// The pair on show side by side; when either closes, the tabs come back.
QPointer<QMdiSubWindow> g_shown[2];

// Closes the documents of path (the save question is asked as usual); false
// when one stays open because the user kept it.
bool closeDocumentsOf(CDravikApp& app, const QString& path)
{
    for (CChildFrame* child : app.documents())
        if (child->document()->shows(path) && !child->close())
            return false;
    return true;
}

void showPairSideBySide(CMainFrame& frame, CChildFrame* first, CChildFrame* second)
{
    g_shown[0] = first;
    g_shown[1] = second;
    frame.showSideBySide(first, second);
    for (CChildFrame* child : {first, second}) {
        QObject::connect(child, &QObject::destroyed, &frame, [&frame](QObject* gone) {
            // Only the pair on show brings the tabs back, not an older one.
            if (gone != g_shown[0].data() && gone != g_shown[1].data())
                return;
            g_shown[0] = nullptr;
            g_shown[1] = nullptr;
            // Posted: the window may be going with the whole frame.
            QMetaObject::invokeMethod(&frame, [&frame] { frame.showTabs(); }, Qt::QueuedConnection);
        });
    }
}

void compareFiles(CDravikApp& app, const QString& path1, const QString& path2)
{
    CMainFrame& frame = *app.mainFrame();
    if (path1 == path2) {
        app.openDocumentFile(path1);
        return;
    }
    if (!closeDocumentsOf(app, path1) || !closeDocumentsOf(app, path2))
        return;
    CGlobalCfg& cfg = globalCfg();
    const CompareMode mode = CompareDialogModel::loadMode(&cfg.profile());
    cfg.compareStart = true;
    CompareArgs args{path1.toStdString(), path2.toStdString(), 0};
    // The aligned mode counts what its list names, once the documents are
    // open; the by-offset count comes first, as it always did.
    const CompareOutcome outcome = mode == CompareMode::ByOffset
                                       ? runCompareJob(QtJobRunner::of(&frame), args)
                                       : (openRaw(args.path1, true, false).valid() && openRaw(args.path2, true, false).valid()
                                              ? CompareOutcome::Completed
                                              : CompareOutcome::CannotOpen);
    if (outcome == CompareOutcome::CannotOpen) {
        // Only a hand-over gets here (the dialog checked both): say which
        // file is missing rather than open half a pair.
        cfg.compareStart = false;
        const std::string& missing = openRaw(args.path1, true, false).valid() ? args.path2 : args.path1;
        ShowMessage(formatStringId(msg::CannotOpenCompareFile, missing.c_str()), MessageWarning);
        return;
    }
    CChildFrame* first = app.openDocumentFile(path1);
    CChildFrame* second = app.openDocumentFile(path2);
    // A document that did not open leaves no window waiting for a partner,
    // or the next comparison would pair with it.
    cfg.compareStart = false;
    frame.clearComparePeers();
    if (first == nullptr || second == nullptr || first == second)
        return;
    showPairSideBySide(frame, first, second);
    // After the windows' pairing, which is posted too: the list of
    // differences, and in the aligned mode its count.
    QPointer<CChildFrame> one(first), two(second);
    QMetaObject::invokeMethod(
        &frame,
        [&frame, one, two, mode] {
            if (!one || !two)
                return;
            CompareSession* session = CompareSession::start(frame, one->view(), two->view(), mode);
            if (mode == CompareMode::Aligned && session != nullptr && session->list() != nullptr)
                ShowMessage(formatStringId(msg::DifferencesFound, session->list()->differingBytes()),
                            MessageInformation);
        },
        Qt::QueuedConnection);
}

void pair(QWidget* first, QWidget* second)
{
    auto* one = qobject_cast<HexEditCtrl*>(first);
    auto* other = qobject_cast<HexEditCtrl*>(second);
    if (one == nullptr || other == nullptr)
        return;
    one->setComparePartner(other);
    other->setComparePartner(one);
}

// Both windows go to offset: the caret on it in each (at most at the end of
// a shorter partner), the view scrolled to it, the partner following.
void showDifference(CDravikView& view, int64_t offset)
{
    HexEditCtrl* own = view.editorPane()->hexView();
    HexEditCtrl* partner = own->comparePartner();
    for (HexEditCtrl* window : {partner, own}) {
        if (window == nullptr)
            continue;
        HexEditModel& model = window->model();
        const int64_t at = std::min(offset, model.size());
        model.setCaretAndSelection(at, at, -1);
        window->scrollCaretIntoView();
        window->update();
    }
    own->sendStatus();
}

void goToDifference(CDravikView& view, bool forward)
{
    EditorPane& pane = *view.editorPane();
    HexEditCtrl* own = pane.hexView();
    HexEditCtrl* partner = own->comparePartner();
    if (partner == nullptr)
        return;
    // The comparison's list answers at once; the scan serves a pair without one.
    if (CompareSession* session = CompareSession::of(own); session != nullptr && session->list() != nullptr) {
        if (!session->step(own, forward))
            ShowMessage(msg::NoMoreDifferences, MessageInformation);
        return;
    }
    const DocumentReader first(own->model());
    const DocumentReader second(partner->model());
    const int64_t from = own->model().caret();
    QtJobRunner& runner = viewJobRunner(view);
    JobStatus& status = runner.status();
    status.prepare(msg::FindDifferenceTitle, 0);
    DifferenceScanResult result;
    result.cancelled = true;  // a runner busy with another job runs nothing
    {
        BackgroundJob job(pane);
        runner.runDelayed([&] { result = findDifference(first, second, from, forward, &status); }, kScanDisplayDelay);
    }
    if (result.cancelled)
        return;
    if (result.offset < 0) {
        ShowMessage(msg::NoMoreDifferences, MessageInformation);
        return;
    }
    showDifference(view, result.offset);
}

}  // namespace

bool commandState(const CMainFrame& frame, int id, CommandState& state)
{
    if (id == cmd::PaneDifferences) {
        state.enabled = true;
        state.checked = frame.isPaneOpen(pane::Differences);
        return true;
    }
    if (id != cmd::Compare)
        return false;
    state.enabled = true;
    return true;
}

bool runCommand(CMainFrame& frame, int id)
{
    if (id == cmd::PaneDifferences) {
        frame.togglePane(pane::Differences);
        return true;
    }
    if (id != cmd::Compare)
        return false;
    ComparePaths paths;
    if (execCompareDialog(&frame, &globalCfg().profile(), paths))
        frame.compareFiles(QString::fromStdString(paths.first), QString::fromStdString(paths.second));
    return true;
}

bool viewCommandState(CDravikView& view, int id, CommandState& state)
{
    if (id == cmd::CarryDifference) {
        HexEditCtrl* own = view.editorPane()->hexView();
        const CompareSession* session = CompareSession::of(own);
        state.enabled = session != nullptr && session->list() != nullptr && !session->list()->empty();
        return true;
    }
    if (id != cmd::NextDifference && id != cmd::PreviousDifference)
        return false;
    state.enabled = view.editorPane()->hexView()->comparePartner() != nullptr;
    return true;
}

bool runViewCommand(CDravikView& view, int id)
{
    if (id == cmd::CarryDifference) {
        // This window's bytes of the difference at its caret go to the other file.
        HexEditCtrl* own = view.editorPane()->hexView();
        if (CompareSession* session = CompareSession::of(own)) {
            const int64_t index = session->differenceAtCaret(own);
            if (index >= 0)
                session->carry(index, 1 - session->sideOf(own));
        }
        return true;
    }
    if (id != cmd::NextDifference && id != cmd::PreviousDifference)
        return false;
    goToDifference(view, id == cmd::NextDifference);
    return true;
}

void adoptCompareWindow(CDravikView& view)
{
    if (!globalCfg().compareStart)
        return;
    HexEditCtrl* window = view.editorPane()->hexView();
    window->model().setReadOnly(true);
    if (CMainFrame* frame = view.mainFrame())
        frame->registerComparePeer(window);
}

void install(CDravikApp& app)
{
    CMainFrame* frame = app.mainFrame();
    QObject::connect(frame, &CMainFrame::compareFilesRequested, &app,
                     [&app](const QString& first, const QString& second) { compareFiles(app, first, second); });
    QObject::connect(frame, &CMainFrame::comparePeersPaired, &app, &pair);
}

}  // namespace comparecommands
