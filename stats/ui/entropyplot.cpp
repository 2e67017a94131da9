// own
#include "stats/ui/entropyplot.h"

// Qt
#include <QPainter>
#include <QPainterPath>

// standard
#include <algorithm>

EntropyPlot::EntropyPlot(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("statisticsEntropyPlot")); }

void EntropyPlot::setStatistics(const RangeStatistics& statistics)
{
    m_from = statistics.from;
    m_to = statistics.to;
    m_entropy.clear();
    for (const ByteFigures& step : statistics.steps)
        m_entropy.push_back(step.entropy);
    update();
}

void EntropyPlot::setMark(int64_t from, int64_t to)
{
    if (from == m_markFrom && to == m_markTo)
        return;
    m_markFrom = from;
    m_markTo = to;
    update();
}

// The range is inclusive at both ends, so m_to maps to the right edge. An empty range gives -1.
// Example: range 0..1000, width 208, margin 4: offset 500 gives share 0.5 and x = 4 + int(0.5 *
// 200) = 104.
int EntropyPlot::xOf(int64_t offset) const
{
    if (offset < m_from || offset > m_to || m_to <= m_from)
        return -1;
    const double share = static_cast<double>(offset - m_from) / static_cast<double>(m_to - m_from);
    return kMargin + static_cast<int>(share * (width() - 2 * kMargin));
}

void EntropyPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const int left = kMargin;
    const int right = width() - kMargin;
    const int top = kMargin;
    const int bottom = height() - kMargin;
    // The 8-bit line and the 4-bit line as a scale.
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    painter.drawLine(left, top, right, top);
    // The midline marks 4 bits per byte, half the 8-bit top.
    painter.drawLine(left, (top + bottom) / 2, right, (top + bottom) / 2);

    // The selection's (or the caret's) place, under the curve.
    const int markLeft = xOf(std::max(m_markFrom, m_from));
    if (m_markFrom >= 0 && m_markFrom <= m_to && m_markTo >= m_from && markLeft >= 0) {
        // The right end is clamped to m_to. It is at least markLeft + 1, so a caret (from == to)
        // still gets a visible band two columns wide.
        const int markRight = std::max(markLeft + 1, xOf(std::min(std::max(m_markTo, m_markFrom), m_to)));
        QColor mark = palette().color(QPalette::Highlight);
        mark.setAlpha(90);
        painter.fillRect(QRect(markLeft, top, markRight - markLeft + 1, bottom - top), mark);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawLine(markLeft, top, markLeft, bottom);
    }

    if (m_entropy.empty())
        return;
    QPainterPath curve;
    const double span = right - left;
    const size_t steps = m_entropy.size();
    for (size_t i = 0; i < steps; ++i) {
        // Each step is a flat segment from x0 to x1 at its entropy, clamped to 0..8. Joining steps
        // with lineTo makes a staircase. Example: 4 steps over 200 px: step 1 runs from left + 50
        // to left + 100.
        const double x0 = left + span * static_cast<double>(i) / static_cast<double>(steps);
        const double x1 = left + span * static_cast<double>(i + 1) / static_cast<double>(steps);
        const double y = bottom - (bottom - top) * std::clamp(m_entropy[i], 0.0, 8.0) / 8.0;
        if (i == 0)
            curve.moveTo(x0, y);
        else
            curve.lineTo(x0, y);
        curve.lineTo(x1, y);
    }
    painter.setPen(QPen(QColor(200, 60, 40), 1.5));
    painter.drawPath(curve);
}
