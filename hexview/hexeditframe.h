#pragma once
// HexEditFrame: the editor pane's layout around a HexEditCtrl — the ruler
// across the top, a 16-pixel vertical scroll bar at the right and a 16-pixel
// horizontal one at the bottom; beside the vertical bar the overview strip
// of the whole document (shown or hidden for every frame at once, on by
// default), fed by the document's summarizer. Scroll bars hold at most 2^30 steps: longer
// documents map lines onto them proportionally (ScrollMapping), so a
// document of any size scrolls to its last line. UI thread only.

// own
#include "core/viewgeometry.h"

// Qt
#include <QWidget>

class DocumentSummarizer;
class HexEditCtrl;
class HexEditModel;
class HexRuler;
class OverviewStrip;
class QScrollBar;
struct EditNotice;

class HexEditFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollBarSize = 16;
    HexEditFrame(HexEditModel& model, QWidget* parent = nullptr);

    HexEditCtrl* view() const { return m_view; }
    HexRuler* ruler() const { return m_ruler; }
    QScrollBar* verticalBar() const { return m_vertical; }
    OverviewStrip* overviewStrip() const { return m_strip; }
    DocumentSummarizer* summarizer() const { return m_summarizer; }

    // The model's notice, passed on by the hosting pane (after the view's).
    void documentEdited(const EditNotice& notice);

    // Whether frames show the overview strip; applies to every frame at once.
    static bool overviewShown();
    static void setOverviewShown(bool shown);
    // How the strips colour their rows: false entropy, true byte classes.
    static bool overviewByClass();
    static void setOverviewByClass(bool byClass);

private:
    void updateRanges();
    void updatePositions();
    void applyOverviewSettings();
    void overviewClicked(int64_t offset);

    HexEditCtrl* m_view;
    HexRuler* m_ruler;
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    DocumentSummarizer* m_summarizer;
    OverviewStrip* m_strip;
    ScrollMapping m_mapping;
    bool m_syncing = false;
};
