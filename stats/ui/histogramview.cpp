// own
#include "stats/ui/histogramview.h"

// Qt
#include <QMouseEvent>
#include <QPainter>

// standard
#include <algorithm>

namespace {

// The colour of a bar by its value's class: zero, printable ASCII, other.
QColor barColour(int value)
{
    if (value == 0)
        return {70, 90, 200};
    if (isPrintableAscii(value))
        return {60, 160, 80};
    return {200, 120, 50};
}

}  // namespace

HistogramView::HistogramView(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers moves without a pressed button, which the hover needs.
    setMouseTracking(true);
    setObjectName(QStringLiteral("statisticsHistogram"));
}

void HistogramView::setHistogram(const ByteHistogram& histogram)
{
    m_histogram = histogram;
    // The tallest count is found again on every new histogram; bar heights are taken against it.
    m_max = 0;
    for (uint64_t count : histogram.counts())
        m_max = std::max(m_max, count);
    update();
}

void HistogramView::setScale(BarScale scale)
{
    m_scale = scale;
    update();
}

int HistogramView::barLeft(int value) const
{
    const int width = std::max(1, this->width() - 2 * kMargin);
    // The width is split by integer division, so bars are unequal when it is not a multiple of
    // 256. Example: width 300: value 1 starts at 4 + 1 = 5, value 3 at 4 + 3 = 7 (900/256 = 3.5).
    return kMargin + static_cast<int>(static_cast<int64_t>(width) * value / 256);
}

int HistogramView::valueAt(int x) const
{
    // The bars cover barLeft(0) up to, not including, barLeft(256); anything else gives -1.
    if (x < barLeft(0) || x >= barLeft(256))
        return -1;
    // The even split, corrected by one where the rounding moved a border.
    int value = std::clamp((x - kMargin) * 256 / std::max(1, width() - 2 * kMargin), 0, 255);
    // The two loops move the estimate until barLeft(value) <= x < barLeft(value + 1). This makes
    // the hit test agree exactly with barRect.
    while (value > 0 && x < barLeft(value))
        --value;
    while (value < 255 && x >= barLeft(value + 1))
        ++value;
    return value;
}

QRect HistogramView::barRect(int value) const
{
    const int left = barLeft(value);
    // The bar is at least one column wide, even where a narrow widget makes two borders coincide.
    return {left, kMargin, std::max(1, barLeft(value + 1) - left), height() - 2 * kMargin};
}

void HistogramView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const int bottom = height() - kMargin;
    const int tall = std::max(1, height() - 2 * kMargin);
    for (int value = 0; value < 256; ++value) {
        const double share = barHeight(m_histogram.count(value), m_max, m_scale);
        // Values with nothing to show are skipped.
        if (share <= 0)
            continue;
        // A bar that holds anything is at least a pixel tall.
        const int h = std::max(1, static_cast<int>(share * tall + 0.5));
        const QRect bar = barRect(value);
        painter.fillRect(QRect(bar.left(), bottom - h, bar.width(), h), barColour(value));
    }
    if (m_hovered >= 0) {
        const QRect bar = barRect(m_hovered);
        painter.setPen(palette().color(QPalette::Highlight));
        // The rectangle is shrunk by one so the outline stays inside the bar's own columns.
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(kMargin, bottom, width() - kMargin, bottom);
}

void HistogramView::mouseMoveEvent(QMouseEvent* event)
{
    const int value = valueAt(event->position().toPoint().x());
    // Only a change of value repaints and signals, so moves within one bar are silent.
    if (value != m_hovered) {
        m_hovered = value;
        update();
        emit valueHovered(value);
    }
}

void HistogramView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int value = valueAt(event->position().toPoint().x());
    if (value >= 0)
        emit valueActivated(value);
}

void HistogramView::leaveEvent(QEvent*)
{
    // Leaving the widget clears the hover once and signals -1, as the header documents.
    if (m_hovered != -1) {
        m_hovered = -1;
        update();
        emit valueHovered(-1);
    }
}
