// own
#include "hexview/overviewstrip.h"

// Qt
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// standard
#include <algorithm>
#include <cmath>

namespace {

// Rows whose bytes have not been counted keep this grey, because renderRows fills the whole image
// with it before it colours any row.
const QColor kUncounted(200, 200, 200);

}  // namespace

// The summary is held by reference, so it must outlive the strip.
OverviewStrip::OverviewStrip(const DataSummary& summary, QWidget* parent) : QWidget(parent), m_summary(summary)
{
    setObjectName(QStringLiteral("overviewStrip"));
    setFixedWidth(kWidth);
    // With tracking off, move events arrive only while a button is held, which is what the drag in
    // mouseMoveEvent relies on.
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
}

// An unchanged colouring returns early and skips a full re-render; a change marks the rows stale
// through summaryChanged.
void OverviewStrip::setColouring(Colouring colouring)
{
    if (m_colouring == colouring)
        return;
    m_colouring = colouring;
    summaryChanged();
}

// Scrolling moves only the frame, so this repaints without marking the rows stale and reuses the
// cached image.
void OverviewStrip::setVisibleRange(int64_t first, int64_t count)
{
    if (first == m_visibleFirst && count == m_visibleCount)
        return;
    m_visibleFirst = first;
    m_visibleCount = count;
    update();
}

void OverviewStrip::summaryChanged()
{
    // Rendering waits for the next paint, so several changes between two paints cost one
    // renderRows.
    m_rowsStale = true;
    update();
}

// Pixel rows map linearly onto offsets: row y starts at size*y/rows, so size 1000 at height 300
// gives 500 for y 150. Clamping y to 0..rows makes rowEnd of the last row return exactly size, and
// long double keeps size*y from overflowing.
int64_t OverviewStrip::rowStart(int y) const
{
    const int rows = std::max(1, height());
    const int64_t size = m_summary.size();
    y = std::clamp(y, 0, rows);
    return static_cast<int64_t>(static_cast<long double>(size) * y / rows);
}

QColor OverviewStrip::entropyColour(double bitsPerByte)
{
    // Cold (dark blue) for repeated bytes, through green and yellow for text
    // and code, to hot red for compressed or encrypted data.
    const double t = std::clamp(bitsPerByte / 8.0, 0.0, 1.0);
    // Hue runs from 240 (blue) at 0 bits to 0 (red) at 8 bits; 4 bits per byte gives t 0.5 and hue
    // 120.
    const double hue = 240.0 * (1.0 - t);
    // Brightness starts at 0.35 and reaches full at t 2/3, about 5.3 bits per byte, so repetitive
    // data stays dark.
    const double value = 0.35 + 0.65 * std::min(1.0, t * 1.5);
    return QColor::fromHsvF(static_cast<float>(hue / 360.0), 0.9f, static_cast<float>(value));
}

QColor OverviewStrip::classColour(const DataSummary::RangeStats& stats)
{
    // Zero bytes black, printable ASCII green, the rest blue, mixed by share.
    const double other = std::max(0.0, 1.0 - stats.zero - stats.printable);
    // The zero share adds to no channel, so all-zero rows are black; printable 0.5 with zero 0.5
    // gives other 0 and the colour (20, 100, 30).
    const int r = static_cast<int>(40 * stats.printable + 40 * other);
    const int g = static_cast<int>(200 * stats.printable + 110 * other);
    const int b = static_cast<int>(60 * stats.printable + 230 * other);
    return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

void OverviewStrip::renderRows()
{
    // The image is one pixel wide and one row per pixel of height; paintEvent stretches it across
    // the strip's width.
    const int rows = std::max(1, height());
    m_rows = QImage(1, rows, QImage::Format_RGB32);
    m_rows.fill(kUncounted);
    if (m_summary.size() > 0) {
        for (int y = 0; y < rows; ++y) {
            const int64_t from = rowStart(y);
            // A row that stands for less than one byte, as when the document is shorter than the
            // strip, still asks for one byte, capped at size below.
            const int64_t to = std::max(from + 1, rowEnd(y));
            const DataSummary::RangeStats stats = m_summary.rangeStats(from, std::min(to, m_summary.size()));
            // Rows with no counted bytes (known 0) stay grey.
            if (stats.known <= 0)
                continue;
            const QColor colour =
                m_colouring == Colouring::Entropy ? entropyColour(stats.entropy) : classColour(stats);
            m_rows.setPixel(0, y, colour.rgb());
        }
    }
    // Cleared even for an empty summary, so an all-grey strip is not rendered again at every
    // paint.
    m_rowsStale = false;
}

void OverviewStrip::paintEvent(QPaintEvent*)
{
    // A resize changes the number of rows, so the image is rebuilt whenever its height no longer
    // matches the widget.
    if (m_rowsStale || m_rows.height() != std::max(1, height()))
        renderRows();
    QPainter painter(this);
    painter.drawImage(rect(), m_rows);
    const int64_t size = m_summary.size();
    if (size <= 0 || m_visibleCount <= 0)
        return;
    // The visible part: a frame at least a few pixels high.
    const double scale = static_cast<double>(height()) / static_cast<double>(size);
    // Floor and ceil make the frame cover every row that touches a visible byte: size 1000, height
    // 200, first 100 and count 50 give top 20 and bottom 30.
    int top = static_cast<int>(std::floor(static_cast<double>(m_visibleFirst) * scale));
    int bottom = static_cast<int>(std::ceil(static_cast<double>(m_visibleFirst + m_visibleCount) * scale));
    // At least 4 pixels high so a small visible part of a large document still shows; top is then
    // clamped so the whole frame fits inside the strip.
    bottom = std::max(bottom, top + 4);
    top = std::clamp(top, 0, height() - 4);
    bottom = std::clamp(bottom, top + 4, height());
    // A white frame inside a black one stays visible on dark and light rows alike.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(QRect(1, top + 1, width() - 3, bottom - top - 3));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRect(0, top, width() - 1, bottom - top - 1));
}

void OverviewStrip::requestAt(int y)
{
    // An empty document has no offset to scroll to.
    if (m_summary.size() <= 0)
        return;
    // rowStart of the bottom edge returns size, one past the last byte, so the offset is capped at
    // size - 1.
    emit scrollRequested(std::min(rowStart(y), m_summary.size() - 1));
}

void OverviewStrip::mousePressEvent(QMouseEvent* event)
{
    // Only the left button scrolls.
    if (event->button() == Qt::LeftButton)
        requestAt(event->position().toPoint().y());
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() gives the buttons held during the move, since a move event has no button of its
    // own.
    if (event->buttons() & Qt::LeftButton)
        requestAt(event->position().toPoint().y());
}

bool OverviewStrip::event(QEvent* event)
{
    // Only tooltips are handled here; they are consumed, and every other event goes to QWidget.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int y = help->pos().y();
    const int64_t from = rowStart(y);
    // Same one-byte minimum as renderRows, so the tooltip describes the same bytes as the pixel
    // under the mouse.
    const int64_t to = std::min(m_summary.size(), std::max(from + 1, rowEnd(y)));
    // On an empty document the tooltip is hidden and the event still consumed, so no default
    // tooltip appears.
    if (m_summary.size() <= 0) {
        QToolTip::hideText();
        return true;
    }
    const DataSummary::RangeStats stats = m_summary.rangeStats(from, to);
    // The range is shown inclusive: from 500 and to 504 give "500 - 503".
    const QString range = QStringLiteral("%1 - %2").arg(from).arg(to - 1);
    // A row not counted yet shows its range without an entropy figure.
    const QString text = stats.known > 0
        ? tr("偏移量 %1\n熵 %2 位/字节").arg(range).arg(stats.entropy, 0, 'f', 2)
        : tr("偏移量 %1\n尚未统计").arg(range);
    QToolTip::showText(help->globalPos(), text, this);
    return true;
}
