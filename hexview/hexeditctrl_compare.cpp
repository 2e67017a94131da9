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
            g_following = true;
            scrollToLine(m_partner->topLine());
            setHorizontalChar(m_partner->horizontalChar());
            g_following = false;
        });
        // The second window starts where the first one is.
        g_following = true;
        scrollToLine(partner->topLine());
        setHorizontalChar(partner->horizontalChar());
        g_following = false;
    }
    update();
}

void HexEditCtrl::paintDifferences(QPainter& painter, int64_t top, int64_t count)
{
    if (!m_partner || count <= 0)
        return;
    const ByteRuns& runs = m_differences.runs(m_model, m_partner->model(), top, count);
    const int lines = int((count + m_geometry.bpl - 1) / m_geometry.bpl);
    for (const auto& [from, to] : runs) {
        fillCells(painter, top, lines, from, to, true, kDifference, true);
        fillCells(painter, top, lines, from, to, false, kDifference, true);
    }
}
