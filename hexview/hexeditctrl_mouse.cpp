// HexEditCtrl: the mouse — click, drag and Shift-click hit testing in every
// zone, automatic scrolling while dragging outside, the column-width drag,
// the wheel, the context menu request, cursor shapes — and the focus. A
// press on the selection waits for a drag of its bytes (hexeditctrl_drag.cpp).

// own
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "hexview/hexeditctrl.h"

// Qt
#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

// standard
#include <algorithm>

namespace {

// The cursor over the left margin, where a click selects a whole line: an
// arrow pointing right at the line.
const QCursor& rowCursor()
{
    // Built once, on the first call, and kept for the life of the program, so the pixmap is not
    // painted again on every mouse move.
    static const QCursor cursor = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF arrow[] = {{15, 8}, {7, 1}, {7, 5}, {1, 5}, {1, 11}, {7, 11}, {7, 15}};
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow, 7);
        painter.end();
        // The hot spot (15, 8) is the arrow's tip, so the point that picks the line is the tip and
        // not the pixmap's corner.
        return QCursor(pixmap, 15, 8);
    }();
    return cursor;
}

}  // namespace

int64_t HexEditCtrl::rowStart(int y) const
{
    const int64_t row = std::max(0, y) / std::max(1, m_geometry.ch);
    return (m_topLine + row) * m_geometry.bpl;
}

// Gives the offset a drop at the point would go to, from 0 up to size. A margin or offset zone
// yields the row start.
int64_t HexEditCtrl::clickOffsetAt(const QPoint& point) const
{
    const ViewGeometry& g = m_geometry;
    const int64_t size = m_model.size();
    if (size <= 0)
        return 0;
    const int64_t start = rowStart(point.y());
    // (size - 1) / bpl * bpl is where the last data row starts. With size 40 and bpl 16 that is
    // 32, so a row starting at 48 or later returns 40, the end of the document.
    if (start > (size - 1) / g.bpl * g.bpl)
        return size;
    const int x = point.x() + m_hscroll * g.cw;
    int64_t offset = start;
    if (g.zoneAt(x) == ViewGeometry::Zone::Hex)
        offset += g.hexByteAt(x);
    else if (g.zoneAt(x) == ViewGeometry::Zone::Text)
        offset += g.textByteAt(x);
    // On the last, partial row a cell past the data is clamped to size, the insertion point after
    // the last byte.
    return std::min(offset, size);
}

void HexEditCtrl::hitTest(const QPoint& point, bool drag)
{
    const ViewGeometry& g = m_geometry;
    const int64_t size = m_model.size();
    const int x = point.x() + m_hscroll * g.cw;
    const ViewGeometry::Zone zone = g.zoneAt(x);
    // Every zone except the text column counts as hex here, the margin and the offset column
    // included.
    const bool inHex = zone != ViewGeometry::Zone::Text;
    // An empty document has no bytes to select. A click only moves the caret to the column on its
    // side of the text column.
    if (size <= 0) {
        if (!drag && inHex != m_model.caretInHex())
            m_model.setCaretInHex(x < g.textX());
        return;
    }
    // The row is clamped to the last data row, and belowData records that the pointer was below
    // the data. A drag there still selects on the last row, while a click goes to the end.
    const int64_t start = std::min(rowStart(point.y()), (size - 1) / g.bpl * g.bpl);
    const bool belowData = rowStart(point.y()) > (size - 1) / g.bpl * g.bpl;
    const int64_t rowEnd = std::min(start + g.bpl - 1, size - 1);
    // A drag always follows a click, which set the anchor (the clicked byte,
    // or the row start of a margin click), selection or not.
    const int64_t anchor = m_model.anchor();

    // A margin click selects the whole row and puts the caret just after it, which sets the anchor
    // to the row start for a later drag.
    if (zone == ViewGeometry::Zone::Margin) {
        if (!drag) {
            if (!m_model.caretInHex())
                m_model.setCaretInHex(true);
            m_model.setCaretAndSelection(rowEnd + 1, start, rowEnd);
            return;
        }
        // Whole rows: from the anchor's row to this one.
        const int64_t anchorRow = anchor / g.bpl * g.bpl;
        if (start >= anchorRow)
            m_model.setCaretAndSelection(rowEnd + 1, anchorRow, rowEnd);
        else
            m_model.setCaretAndSelection(start, std::min(anchorRow + g.bpl - 1, size - 1), start);
        return;
    }

    int64_t offset = start;
    // A drag that crosses into the other column snaps to the row edge facing its own column.
    // Started in text and moved into hex, it takes the row start. Started in hex and moved into
    // text, it takes the row end, bpl - 1.
    if (zone == ViewGeometry::Zone::Hex)
        offset = start + (drag && !m_dragStartedInHex ? 0 : g.hexByteAt(x));
    else if (zone == ViewGeometry::Zone::Text)
        offset = start + (drag && m_dragStartedInHex ? g.bpl - 1 : g.textByteAt(x));
    offset = std::min(offset, size);
    if (belowData && !drag)
        offset = size;

    if (!drag) {
        if (inHex != m_model.caretInHex())
            m_model.setCaretInHex(inHex);
        m_model.clickAt(offset);
        return;
    }
    // Over the offset column a drag selects from the row start.
    if (zone == ViewGeometry::Zone::Offset)
        offset = std::min(start, size);
    // Forward, the caret sits one past the selection's end. Backward, it sits on the selection's
    // start. Example: size 40, anchor 30, drag to offset 40 gives caret 41, which is clamped to
    // caret 40 with selection end 39.
    int64_t selEnd = offset;
    int64_t caret = selEnd;
    if (selEnd >= anchor) {
        caret = selEnd + 1;
        if (caret > size) {
            caret = size;
            selEnd = size - 1;
        }
    }
    m_model.setCaretAndSelection(caret, anchor, selEnd);
}

void HexEditCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Pending typed digits are committed before the click moves the caret, so they land at the old
    // position.
    m_commitTimer.stop();
    m_model.commitPending();
    const QPoint point = event->position().toPoint();
    // A press on the selection is held, with no hit test yet. It becomes a byte drag once the
    // pointer moves far enough, or a click on release.
    if (holdPressForDrag(point, event->modifiers()))
        return;
    pressAt(point, event->modifiers());
}

void HexEditCtrl::pressAt(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    const int x = point.x() + m_hscroll * m_geometry.cw;
    // A press on the column splitter only starts the width drag. The caret and the selection stay
    // as they are.
    if (m_geometry.onColumnSplitter(x)) {
        m_resizingColumns = true;
        return;
    }
    const int64_t size = m_model.size();
    // The Shift extension starts from the selection's anchor when there is a selection, and
    // otherwise from the caret.
    const int64_t old = m_model.hasSelection() ? m_model.anchor() : m_model.caret();
    hitTest(point, false);
    // Taken after the hit test, so it names the column the press landed in. Later drag hit tests
    // use it to snap at row edges.
    m_dragStartedInHex = m_model.caretInHex();
    m_dragging = true;
    m_lastMousePoint = point;
    // Shift-click selects from the old position to the clicked byte, both clamped to the last
    // byte. Example: old 10 and a click at 20 give anchor 10, end 20 and caret 21. A click at 5
    // gives caret 5, end 5 and anchor 10.
    if ((modifiers & Qt::ShiftModifier) && size > 0 && m_model.caret() != old) {
        const int64_t anchor = std::min(old, size - 1);
        const int64_t selEnd = std::min(m_model.caret(), size - 1);
        m_model.setCaretAndSelection(selEnd >= anchor ? selEnd + 1 : selEnd, anchor, selEnd);
    }
    updateCaretRect();
    update();
}

void HexEditCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_resizingColumns) {
        // While the splitter is dragged, each change in bytes per line is stored in the global
        // setting and laid out at once. A result of 0 or the current width changes nothing.
        const int bpl = m_geometry.bytesPerLineForDrag(point.x() + m_hscroll * m_geometry.cw);
        if (bpl != 0 && bpl != m_geometry.bpl) {
            globalSettings().setBytesPerLine(bpl);
            relayout();
        }
        return;
    }
    updateCursorShape(point);
    // A held press swallows moves until the drag distance is reached. The byte drag then runs
    // inside that call.
    if (moveHeldPress(point))
        return;
    if (!m_dragging || point == m_lastMousePoint)
        return;
    m_lastMousePoint = point;
    hitTest(point, true);
    // Once the pointer leaves the window, the timer keeps scrolling and extending even without
    // further mouse moves.
    const bool outside = point.x() <= 0 || point.x() > width() || point.y() < 0 || point.y() > height();
    if (outside && !m_autoScrollTimer.isActive())
        m_autoScrollTimer.start(kAutoScrollMs, this);
}

void HexEditCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const int x = int(event->position().x()) + m_hscroll * m_geometry.cw;
        // The flag tells whether the release was left of the hex column, so that the menu can
        // offer the offset column's items.
        emit contextMenuRequested(event->globalPosition().toPoint(), x < m_geometry.hexX());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A press held for a drag that never started was a click after all.
    releaseHeldPress();
    m_autoScrollTimer.stop();
    m_dragging = false;
    // The end of a width drag is reported once, on release, and not on each move.
    if (m_resizingColumns) {
        m_resizingColumns = false;
        emit columnsResized();
        return;
    }
    update();
}

void HexEditCtrl::autoScroll()
{
    // A timer tick has no event, so the pointer's current position is read from the global cursor.
    const QPoint point = mapFromGlobal(QCursor::pos());
    const int64_t line = m_topLine;
    const int position = m_hscroll;
    if (point.y() < 0)
        scrollByLines(-1);
    else if (point.y() > height())
        scrollByLines(1);
    if (point.x() < 0)
        setHorizontalChar(m_hscroll - 1);
    else if (point.x() > width())
        setHorizontalChar(m_hscroll + 1);
    // The timer stops when the button is up or when neither direction scrolled any further, which
    // happens at the document's ends and the column edges.
    if (!m_dragging || (line == m_topLine && position == m_hscroll)) {
        m_autoScrollTimer.stop();
        return;
    }
    hitTest(point, true);
}

void HexEditCtrl::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // A notch gives angleDelta 120. Smaller steps from fine-grained devices still scroll one line,
    // and a positive delta (wheel away from the user) scrolls toward the start.
    int lines = delta / kWheelDivisor;
    if (lines == 0)
        lines = delta > 0 ? 1 : -1;
    commitTyping();
    scrollByLines(-lines);
    event->accept();
}

void HexEditCtrl::updateCursorShape(const QPoint& point)
{
    const int x = point.x() + m_hscroll * m_geometry.cw;
    if (m_resizingColumns || m_geometry.onColumnSplitter(x))
        setCursor(Qt::SizeHorCursor);
    else if (m_geometry.zoneAt(x) == ViewGeometry::Zone::Margin)
        setCursor(rowCursor());
    else
        setCursor(Qt::ArrowCursor);
}

void HexEditCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A file changed by another program is asked about by the program when
    // its window is activated (app/outsidechangewatch), not here.
    m_caretVisible = true;
    updateCaretRect();
    sendStatus();
}

void HexEditCtrl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Losing focus commits typed digits, so a half-typed byte is not left pending while another
    // window is used.
    commitTyping();
    m_caretVisible = false;
    update();
}

// The caret is a bar 2 pixels wide at the caret byte's cell, one character further right on the
// low nibble. It is empty when the document is empty or the caret's line is off the page.
void HexEditCtrl::updateCaretRect()
{
    const ViewGeometry& g = m_geometry;
    const int64_t line = m_model.caret() / g.bpl - m_topLine;
    QRect rect;
    if (m_model.topOffset() != -1 && line >= 0 && line < visibleLines()) {
        const int b = int(m_model.caret() % g.bpl);
        const int x = g.byteColumnX(b, m_model.caretInHex()) + (m_model.lowNibble() ? g.cw : 0);
        rect = QRect(scrolledX(x), g.lineToY(line), 2, g.ch);
    }
    // Only the old and new bar areas are repainted, and only when the bar moved.
    if (rect != m_caretRect) {
        update(m_caretRect);
        m_caretRect = rect;
        update(m_caretRect);
    }
}
