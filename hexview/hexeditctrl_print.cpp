// HexEditCtrl: drawing lines for a printed page. The screen's paint routine
// draws them, told it is printing (no caret line, selection or marks), with
// the print font and the page's first line at the top; everything it
// changes to do so is put back, so printing never moves the view.

// own
#include "hexview/hexeditctrl.h"
#include "hexview/hexviewfont.h"

// Qt
#include <QPainter>

// standard
#include <utility>

const QFont& HexEditCtrl::paintFont() const { return m_printFont != nullptr ? *m_printFont : hexViewFont(); }

void HexEditCtrl::paintPrintedLines(QPainter& painter, const QFont& font, const QSize& area, int64_t firstLine,
                                    int64_t firstByte, int64_t lastByte)
{
    const ViewGeometry keptGeometry = m_geometry;
    const int64_t keptTop = std::exchange(m_topLine, firstLine);
    const int keptHscroll = std::exchange(m_hscroll, 0);
    m_printFont = &font;
    m_shownFirst = firstByte;
    m_shownLast = lastByte;

    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), area), Qt::IntersectClip);
    paintAll(painter, area, true);
    painter.restore();

    m_printFont = nullptr;
    m_shownFirst = 0;
    m_shownLast = INT64_MAX;
    m_hscroll = keptHscroll;
    m_topLine = keptTop;
    m_geometry = keptGeometry;
}

ViewGeometry HexEditCtrl::printGeometry(const QFont& font)
{
    const ViewGeometry kept = m_geometry;
    m_printFont = &font;
    measure();
    m_printFont = nullptr;
    return std::exchange(m_geometry, kept);
}
