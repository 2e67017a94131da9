// own
#include "hexview/hexprint.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexviewfont.h"

// Qt
#include <QDateTime>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

// standard
#include <algorithm>
#include <cmath>

namespace {

// Rounds value × to / from. Example: 16 px at 96 → 600 dpi gives 100. A non-positive from returns
// value unchanged.
int scaled(int value, int to, int from)
{
    return from > 0 ? int(std::lround(double(value) * to / from)) : value;
}

// A print job begins with the pending typing in the document.
HexEditCtrl& committed(HexEditCtrl& view)
{
    // m_view is the first member, so this commit runs before the font and layout initializers read
    // the model.
    view.commitTyping();
    return view;
}

}  // namespace

QFont HexPagePrinter::printFont(const QPaintDevice& screen, const QPaintDevice& device)
{
    QFont font = hexViewFont();
    // A point-sized font has no pixel size, so its metric height is used instead.
    const int height = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    font.setPixelSize(std::max(1, scaled(height, device.logicalDpiY(), screen.logicalDpiY())));
    // A device with other horizontal than vertical resolution widens or
    // narrows the characters the same way.
    const int widthScale = scaled(100, device.logicalDpiX() * screen.logicalDpiY(), device.logicalDpiY() * screen.logicalDpiX());
    if (widthScale != 100)
        font.setStretch(std::clamp(widthScale, 1, 4000));
    return font;
}

PrintLayout HexPagePrinter::makeLayout(HexEditCtrl& view, const QFont& font, const QRect& page, bool selectionOnly)
{
    HexEditModel& model = view.model();
    int64_t first = 0;
    // A topOffset of −1 gives a count of 0 bytes.
    int64_t count = model.topOffset() == -1 ? 0 : model.size();
    // Without a selection, selectionOnly prints the whole document.
    if (selectionOnly && model.hasSelection()) {
        first = model.selectionStart();
        count = model.selectionLength();
    }
    // Measured with the print font; printGeometry puts the view's own geometry back.
    const ViewGeometry geometry = view.printGeometry(font);
    return PrintLayout(first, count, geometry.bpl, page.height(), QFontMetrics(font).height(), geometry.ch);
}

HexPagePrinter::HexPagePrinter(HexEditCtrl& view, const QPaintDevice& device, bool selectionOnly, const QString& title)
    : m_view(committed(view)),
      m_font(printFont(view, device)),
      m_page(0, 0, device.width(), device.height()),
      m_title(title),
      m_date(QString::fromStdString(printDateText(QDateTime::currentSecsSinceEpoch()))),
      m_layout(makeLayout(view, m_font, m_page, selectionOnly)),
      m_lineHeight(view.printGeometry(m_font).ch)
{
}

void HexPagePrinter::printPage(QPainter& painter, int64_t page) const
{
    // Pages outside 1..pageCount draw nothing.
    if (page < 1 || page > pageCount())
        return;
    const PrintLayout& layout = m_layout;
    const int width = m_page.width();
    const int titleHeight = layout.headerBarY();
    painter.save();
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QRect header(0, 0, width, titleHeight);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_date);
    painter.fillRect(0, layout.headerBarY(), width, PrintLayout::kBarHeight, Qt::black);
    painter.fillRect(0, layout.footerBarY(), width, PrintLayout::kBarHeight, Qt::black);
    const QRect footer(0, layout.footerTop(), width, titleHeight);
    painter.drawText(footer, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(printPageText(page, pageCount())));

    // The data area starts one title height in from the left edge.
    painter.translate(titleHeight, layout.dataTop());
    // Only this page's lines are given as the area, and paintPrintedLines clips to it, so no line
    // spills into the footer.
    const QSize area(width - titleHeight, layout.pageLines(page) * m_lineHeight);
    m_view.paintPrintedLines(painter, m_font, area, layout.pageFirstLine(page), layout.firstByte(), layout.lastByte());
    painter.restore();
}
