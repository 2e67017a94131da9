// HexEditCtrl: dragging bytes with the mouse. The source side holds a press
// on the selection until the pointer moves far enough, then runs the drag;
// the target side shows where the bytes would go, scrolls near its edges
// and carries out the drop through the model. When the drag ends without a
// drop, the held press goes on as an ordinary click.

// own
#include "core/hexeditmodel.h"
#include "settings/showmessage.h"
#include "hexview/hexeditctrl.h"
#include "resources/messageids.h"

// Qt
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTimer>

// standard
#include <algorithm>
#include <new>

namespace {

const QColor kDropMarker(255, 0, 128);

// The window a running drag started from. A QPointer, so that a window
// closed during the drag leaves null rather than a dangling pointer.
QPointer<HexEditCtrl>& sourceWindow()
{
    static QPointer<HexEditCtrl> source;
    return source;
}

Qt::DropAction execDrag(QDrag& drag)
{
    return drag.exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

HexEditCtrl::DragRunner& dragRunner()
{
    static HexEditCtrl::DragRunner runner = execDrag;
    return runner;
}

// The data of a drag names the process it came from: only the program's
// own windows in this process know the source.
QByteArray processTag() { return QByteArray::number(QCoreApplication::applicationPid()); }

bool copyRequested(const QDropEvent& event) { return event.modifiers() & Qt::ControlModifier; }

}  // namespace

HexEditCtrl* HexEditCtrl::dragSource() { return sourceWindow().data(); }

void HexEditCtrl::setDragRunner(DragRunner runner) { dragRunner() = runner != nullptr ? runner : execDrag; }

// --- source ------------------------------------------------------------------------

bool HexEditCtrl::onSelectedCell(const QPoint& point) const
{
    const ViewGeometry& g = m_geometry;
    const int64_t size = m_model.size();
    if (!m_model.hasSelection() || size <= 0 || point.y() < 0)
        return false;
    const int64_t start = rowStart(point.y());
    const int64_t first = std::max(m_model.selectionStart(), start);
    const int64_t last = std::min({m_model.selectionStart() + m_model.selectionLength() - 1, start + g.bpl - 1, size - 1});
    if (first > last)
        return false;
    // The cell areas of the selection's run on this line, as it is drawn.
    const int x = point.x() + m_hscroll * g.cw;
    const int b0 = int(first - start);
    const int b1 = int(last - start);
    const ViewGeometry::Zone zone = g.zoneAt(x);
    if (zone == ViewGeometry::Zone::Hex)
        return x >= g.hexByteX(b0) && x < g.hexByteX(b1) + 2 * g.cw;
    if (zone == ViewGeometry::Zone::Text)
        return x >= g.textByteX(b0) && x < g.textByteX(b1) + g.cw;
    return false;
}

bool HexEditCtrl::holdPressForDrag(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    m_pressHeld = onSelectedCell(point);
    m_heldPoint = point;
    m_heldModifiers = modifiers;
    return m_pressHeld;
}

bool HexEditCtrl::moveHeldPress(const QPoint& point)
{
    if (!m_pressHeld)
        return false;
    if ((point - m_heldPoint).manhattanLength() >= QApplication::startDragDistance())
        runDrag();
    return true;
}

bool HexEditCtrl::releaseHeldPress()
{
    if (!m_pressHeld)
        return false;
    m_pressHeld = false;
    pressAt(m_heldPoint, m_heldModifiers);
    return true;
}

void HexEditCtrl::runDrag()
{
    m_pressHeld = false;
    m_dragDropped = false;
    sourceWindow() = this;
    QPointer<HexEditCtrl> self(this);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kDragMimeType), processTag());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    dragRunner()(*drag);
    // The window may have been closed while the drag ran.
    if (self.isNull())
        return;
    sourceWindow() = nullptr;
    drag->deleteLater();
    if (m_dragDropped)
        return;
    // Not dropped anywhere: the press was an ordinary click, and the button
    // is already up again.
    pressAt(m_heldPoint, m_heldModifiers);
    m_dragging = false;
    m_autoScrollTimer.stop();
    update();
}

// --- target ------------------------------------------------------------------------

bool HexEditCtrl::acceptsDrag(const QDropEvent& event) const
{
    const QString type = QString::fromLatin1(kDragMimeType);
    return dragSource() != nullptr && !m_model.readOnly() && event.mimeData() != nullptr &&
           event.mimeData()->hasFormat(type) && event.mimeData()->data(type) == processTag();
}

void HexEditCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptsDrag(*event)) {
        event->ignore();
        return;
    }
    dragOver(*event);
}

void HexEditCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsDrag(*event)) {
        endDragOver();
        event->ignore();
        return;
    }
    dragOver(*event);
}

void HexEditCtrl::dragOver(QDropEvent& event)
{
    event.setDropAction(copyRequested(event) ? Qt::CopyAction : Qt::MoveAction);
    event.accept();
    m_dropPoint = event.position().toPoint();
    if (scrollNearEdge(m_dropPoint)) {
        setDropMarker(-1);
        if (m_dropScrollTimer == nullptr) {
            m_dropScrollTimer = new QTimer(this);
            connect(m_dropScrollTimer, &QTimer::timeout, this, &HexEditCtrl::dropScrollTick);
        }
        m_dropScrollTimer->start(kDropScrollMs);
        return;
    }
    if (m_dropScrollTimer != nullptr)
        m_dropScrollTimer->stop();
    setDropMarker(m_model.topOffset() == -1 ? 0 : clickOffsetAt(m_dropPoint));
}

bool HexEditCtrl::scrollNearEdge(const QPoint& point)
{
    const int band = kDropScrollBand;
    bool near = false;
    if (point.y() < band) {
        scrollByLines(-1);
        near = true;
    } else if (point.y() >= height() - band) {
        scrollByLines(1);
        near = true;
    }
    if (point.x() < band) {
        setHorizontalChar(m_hscroll - 1);
        near = true;
    } else if (point.x() >= width() - band) {
        setHorizontalChar(m_hscroll + 1);
        near = true;
    }
    return near;
}

// While the pointer rests near an edge, the window goes on scrolling.
void HexEditCtrl::dropScrollTick()
{
    if (dragSource() == nullptr || !rect().contains(m_dropPoint) || !scrollNearEdge(m_dropPoint))
        m_dropScrollTimer->stop();
}

void HexEditCtrl::endDragOver()
{
    if (m_dropScrollTimer != nullptr)
        m_dropScrollTimer->stop();
    setDropMarker(-1);
}

void HexEditCtrl::dragLeaveEvent(QDragLeaveEvent* event)
{
    endDragOver();
    event->accept();
}

void HexEditCtrl::dropEvent(QDropEvent* event)
{
    endDragOver();
    if (!acceptsDrag(*event)) {
        event->ignore();
        return;
    }
    const int64_t offset = std::max<int64_t>(0, clickOffsetAt(event->position().toPoint()));
    // On the selection itself nothing happens, and the source's press goes
    // on as a click.
    if (dragSource() == this && m_model.dropsOnSelection(offset)) {
        event->ignore();
        return;
    }
    const bool move = !copyRequested(*event);
    dropBytes(offset, move);
    event->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void HexEditCtrl::dropBytes(int64_t offset, bool move)
{
    HexEditCtrl* source = dragSource();
    source->m_dragDropped = true;
    m_commitTimer.stop();
    try {
        if (source == this) {
            m_model.dropWithin(offset, move);
        } else {
            const std::vector<uint8_t> bytes = source->m_model.draggedBytes();
            const int64_t written = m_model.insertDropped(offset, bytes);
            // A move takes the bytes away from the source only when all of
            // them arrived (a disk sector takes no more than it holds).
            if (move && written == int64_t(bytes.size()) && written > 0)
                source->m_model.removeDragged();
            source->sendStatus();
            source->update();
        }
    } catch (const std::bad_alloc&) {
        // A selection too large to hold in memory is not dropped.
        ShowMessage(msg::OutOfMemory, MessageError);
    }
    sendStatus();
    update();
}

// --- marker ------------------------------------------------------------------------

void HexEditCtrl::setDropMarker(int64_t offset)
{
    if (offset == m_dropMarker)
        return;
    m_dropMarker = offset;
    update();
}

// An insertion bar in both columns, with short caps at its ends, at the
// left edge of the byte the dropped bytes would start at.
void HexEditCtrl::paintDropMarker(QPainter& painter)
{
    if (m_dropMarker < 0)
        return;
    const ViewGeometry& g = m_geometry;
    const int64_t line = m_dropMarker / g.bpl - m_topLine;
    if (line < 0 || line >= visibleLines() + 1)
        return;
    const int b = int(m_dropMarker % g.bpl);
    const int y = g.lineToY(line);
    for (const int x : {g.hexByteX(b), g.textByteX(b)}) {
        const int left = scrolledX(x) - 1;
        painter.fillRect(left, y, 2, g.ch, kDropMarker);
        painter.fillRect(left - 2, y, 6, 2, kDropMarker);
        painter.fillRect(left - 2, y + g.ch - 2, 6, 2, kDropMarker);
    }
}
