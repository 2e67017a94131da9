#pragma once
// CompareSession: the comparison on show, its two document windows, the mode
// it was made in and its list of differences. It lists the differences as
// a job (progress and Cancel) once the windows are paired and again when
// either document's bytes change, shows the list in the difference pane,
// gives the windows their aligned scrolling and marks, walks the list (F7,
// Shift+F7, a click in the pane, with "difference k of n" in the status
// bar), carries a difference across as one undoable edit of the other
// document, and exports the list as text.
//
// One session at a time, owned by the main frame's object tree; it ends
// itself when either window goes. UI thread only.

// own
#include "search/differencelist.h"

// Qt
#include <QObject>
#include <QPointer>

// standard
#include <cstdint>
#include <memory>

class CDravikView;
class CMainFrame;
class DifferencePane;
class HexEditCtrl;

class CompareSession : public QObject {
    Q_OBJECT
public:
    // Starts the session of the pair (first is file 1) and lists its
    // differences; the session before it ends.
    static CompareSession* start(CMainFrame& frame, CDravikView* first, CDravikView* second, CompareMode mode);
    // The session whose pair holds window (a hex view), or null.
    static CompareSession* of(const HexEditCtrl* window);

    CompareMode mode() const { return m_mode; }
    const DifferenceList* list() const { return m_list.get(); }
    // The index of the difference last shown, -1 when none.
    int64_t current() const { return m_current; }

    // Lists the differences again (as a job). False when cancelled or failed.
    bool relist();
    // Shows difference index in both windows and the pane; its number in the status bar.
    void show(int64_t index);
    // The next or previous difference from window's caret (F7 / Shift+F7);
    // false when there is none that way.
    bool step(HexEditCtrl* window, bool forward);
    // Makes the bytes of side toSide equal to the other side's for
    // difference index, as one undoable edit of that document.
    bool carry(int64_t index, int toSide);
    // The difference window's caret is in (or the last one shown), -1 when none.
    int64_t differenceAtCaret(HexEditCtrl* window) const;
    // Which file window shows: 0, 1, or -1 when neither.
    int sideOf(const HexEditCtrl* window) const;
    // Asks for a file name and writes the list there as text.
    void exportList();

private:
    CompareSession(CMainFrame& frame, CDravikView* first, CDravikView* second, CompareMode mode);
    ~CompareSession() override;

    HexEditCtrl* window(int side) const;
    DifferencePane* pane() const;
    void connectPane();
    // Gives both windows the list's pairing (aligned mode) and repaints.
    void applyAlignment();
    // A document's bytes changed since the list was made: list again, once
    // the command that changed it has ended.
    void watchEdits();
    bool listIsCurrent() const;

    CMainFrame& m_frame;
    QPointer<CDravikView> m_views[2];
    QPointer<DifferencePane> m_pane;
    CompareMode m_mode;
    std::shared_ptr<DifferenceList> m_list;
    uint64_t m_listedRevisions[2] = {0, 0};
    int64_t m_current = -1;
    bool m_relistPosted = false;
    bool m_listing = false;
    bool m_paneShown = false;
};
