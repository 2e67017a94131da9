// HexEditCtrl: the link between the two windows of a file comparison, the
// marks of the bytes that differ and the shared scrolling.

// own
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"

// Qt
#include <QPainter>

namespace {

// Inverted (exclusive-or) over the cells, like a selection in another colour.
const QColor kDifference(0, 50, 200);
// The band where the partner has bytes this window has not.
const QColor kGap(230, 120, 0);

// Set while a window takes its partner's position: the partner's own
// report of that move must not come back (the shorter document may stop
// short of the position and would pull the other one back).
bool g_following = false;

}  // namespace

void HexEditCtrl::setComparePartner(HexEditCtrl* partner)
{
    if (m_partner)
        disconnect(m_partner.data(), nullptr, this, nullptr);
    m_partner = partner;
    m_differences.clear();
    if (partner) {
        connect(partner, &QObject::destroyed, this, [this] {
            m_differences.clear();
            update();
        });
        connect(partner, &HexEditCtrl::scrolled, this, [this] {
            if (!m_partner || g_following)
                return;
            followPartner();
        });
        // The second window starts where the first one is.
        followPartner();
    }
    update();
}

void HexEditCtrl::followPartner()
{
    g_following = true;
    const auto& map = m_partner->m_alignment.partnerOffset;
    if (map && m_geometry.bpl > 0 && m_partner->m_geometry.bpl > 0) {
        const int64_t paired = map(m_partner->topLine() * m_partner->m_geometry.bpl);
        scrollToLine(paired / m_geometry.bpl);
    } else {
        scrollToLine(m_partner->topLine());
    }
    setHorizontalChar(m_partner->horizontalChar());
    g_following = false;
}

void HexEditCtrl::setCompareAlignment(CompareAlignment alignment)
{
    m_alignment = std::move(alignment);
    m_differences.clear();
    // Line up with the partner at once, as a new partner does.
    if (m_partner && m_partner->m_alignment.partnerOffset)
        followPartner();
    update();
}

void HexEditCtrl::paintDifferences(QPainter& painter, int64_t top, int64_t count)
{
    if (!m_partner || count <= 0)
        return;
    if (m_alignment.partnerOffset) {
        paintAlignedDifferences(painter, top, count);
        return;
    }
    const ByteRuns& runs = m_differences.runs(m_model, m_partner->model(), top, count);
    const int lines = int((count + m_geometry.bpl - 1) / m_geometry.bpl);
    for (const auto& [from, to] : runs) {
        fillCells(painter, top, lines, from, to, true, kDifference, true);
        fillCells(painter, top, lines, from, to, false, kDifference, true);
    }
}

void HexEditCtrl::paintAlignedDifferences(QPainter& painter, int64_t top, int64_t count)
{
    const int lines = int((count + m_geometry.bpl - 1) / m_geometry.bpl);
    const int64_t last = top + count - 1;
    std::vector<std::pair<int64_t, int64_t>> runs;
    if (m_alignment.differences)
        m_alignment.differences(top, last, runs);
    for (const auto& [from, to] : runs) {
        fillCells(painter, top, lines, from, to, true, kDifference, true);
        fillCells(painter, top, lines, from, to, false, kDifference, true);
    }
    std::vector<int64_t> gaps;
    if (m_alignment.gaps)
        m_alignment.gaps(top, last + 1, gaps);
    // A gap is where the partner's extra bytes would sit: a band before the
    // cell at that offset (after the last cell when it is the end).
    const ViewGeometry& g = m_geometry;
    const int band = std::max(3, g.cw / 3);
    for (const int64_t at : gaps) {
        if (at < top || at > top + count || (at == top + count && at == top))
            continue;
        const bool afterLast = at == top + count;
        const int64_t cell = afterLast ? at - 1 : at;
        const int64_t line = (cell - top) / g.bpl;
        const int b = int(cell - top - line * g.bpl);
        for (const bool hex : {true, false}) {
            const int x = !afterLast ? g.byteColumnX(b, hex) : hex ? g.hexByteX(b) + 2 * g.cw : g.textByteX(b) + g.cw;
            painter.fillRect(scrolledX(x) - band / 2, g.lineToY(line), band, g.ch, kGap);
        }
    }
}
