#pragma once
// HexEditFrame: the editor pane's layout around a HexEditCtrl — the ruler
// across the top, a 16-pixel vertical scroll bar at the right and a 16-pixel
// horizontal one at the bottom. Scroll bars hold at most 2^30 steps: longer
// documents map lines onto them proportionally (ScrollMapping), so a
// document of any size scrolls to its last line. UI thread only.

// own
#include "core/viewgeometry.h"

// Qt
#include <QWidget>

class HexEditCtrl;
class HexEditModel;
class HexRuler;
class QScrollBar;

class HexEditFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollBarSize = 16;
    HexEditFrame(HexEditModel& model, QWidget* parent = nullptr);

    HexEditCtrl* view() const { return m_view; }
    HexRuler* ruler() const { return m_ruler; }
    QScrollBar* verticalBar() const { return m_vertical; }

private:
    void updateRanges();
    void updatePositions();

    HexEditCtrl* m_view;
    HexRuler* m_ruler;
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    ScrollMapping m_mapping;
    bool m_syncing = false;
};
