// HexEditCtrl: the document's bookmarks, laid over the cells of their bytes
// after the find marks and combined with what is drawn by exclusive-or, so a
// bookmark inside a find result still shows.

// own
#include "hexview/hexeditctrl.h"

// Qt
#include <QColor>

// standard
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QColor kBookmarkMark(100, 50, 100);

}  // namespace

void HexEditCtrl::setBookmarkMarks(MarkSource source)
{
    m_bookmarkMarks = std::move(source);
    update();
}

void HexEditCtrl::paintBookmarkMarks(QPainter& painter, int64_t top, int64_t count, bool printing)
{
    if (printing || !m_bookmarkMarks || count <= 0)
        return;
    const int64_t last = top + count - 1;
    std::vector<std::pair<int64_t, int64_t>> ranges;
    m_bookmarkMarks(top, last, ranges);
    const int lines = int((count + m_geometry.bpl - 1) / m_geometry.bpl);
    for (const auto& [from, to] : ranges) {
        const int64_t begin = std::max(from, top);
        const int64_t end = std::min(to, last);
        if (begin > end)
            continue;
        fillCells(painter, top, lines, begin, end, true, kBookmarkMark, true);
        fillCells(painter, top, lines, begin, end, false, kBookmarkMark, true);
    }
}
