// own
#include "hexview/hexruler.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexviewfont.h"

// Qt
#include <QPainter>

// Opaque painting is safe to claim because paintEvent fills the whole rectangle first.
HexRuler::HexRuler(const HexEditCtrl& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("hexRuler"));
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Labels are decimal and two digits wide. Example: 16 bytes in groups of 4 give "00", "04", "08",
// "12".
QStringList HexRuler::groupLabels() const
{
    const ViewGeometry& g = m_view.geometry();
    QStringList labels;
    for (int group = 0; group < g.groupsPerLine(); ++group)
        labels.append(QStringLiteral("%1").arg(group * g.group, 2, 10, QLatin1Char('0')));
    return labels;
}

void HexRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(222, 222, 222));
    painter.setFont(hexViewFont());
    painter.setPen(QColor(0, 0, 255));
    painter.setBackgroundMode(Qt::TransparentMode);
    const ViewGeometry& g = m_view.geometry();
    // The ruler shifts left by the view's scrolled characters, so the labels stay over their
    // columns.
    const int shift = m_view.horizontalChar() * g.cw;
    const QRect offsetCell(g.offsetX() - shift, 0, g.digits * g.cw, height());
    painter.drawText(offsetCell, Qt::AlignCenter | Qt::TextSingleLine, tr("偏移量"));
    // Each group is labelled with the place of its first byte in the line,
    // so a label says which byte the column holds whatever the grouping.
    const QStringList labels = groupLabels();
    for (int group = 0; group < labels.size(); ++group) {
        const int x = g.hexByteX(group * g.group) - shift;
        const QRect cell(x, 0, g.groupStride(), height());
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, labels[group]);
    }
}
