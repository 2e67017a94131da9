// HexEditCtrl: painting. Everything is drawn into an off-screen image of the
// client size, which is then copied to the screen in one go.

// own
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexviewfont.h"
#include "platform/codepage.h"

// Qt
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

// standard
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QColor kCaretLine(255, 255, 150);
const QColor kMargin(212, 208, 200);
const QColor kSeparator(128, 128, 192);
const QColor kModified(255, 0, 0);
const QColor kUnderline(0, 0, 255);
// Drawn in exclusive-or over the cells, as the difference marks and the selection are.
const QColor kFindMark(50, 50, 100);

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Group sizes are the powers of two up to 16. bytes per line must be a multiple of one of them.
bool validGroup(int group) { return group == 1 || group == 2 || group == 4 || group == 8 || group == 16; }

}  // namespace

// Measures from the font and the settings on each paint, so a font or settings change shows
// without a separate relayout.
void HexEditCtrl::measure()
{
    const GlobalSettings& settings = globalSettings();
    const QFontMetrics metrics(paintFont());
    // The advance of 'A' serves as the width of every cell character, at least 1 so that x
    // positions stay distinct.
    m_geometry.cw = std::max(1, metrics.horizontalAdvance(QLatin1Char('A')));
    m_geometry.ch = metrics.height() + 2;
    // A document whose last offset does not fit the chosen width gets the
    // digits it needs; the ruler and the scroll width follow the geometry.
    // A disk sector's offsets count from the start of the device (the
    // sector's own position is the status bar's), so the width is the
    // device's: it stays the same from sector to sector.
    const int64_t lastOffset = m_model.isDisk() ? m_model.geometry().totalBytes - 1 : m_model.size() - 1;
    // The chosen width of 8 or 16 digits grows when the larger of the two last offsets needs more
    // digits.
    const int digits = ViewGeometry::offsetDigits(settings.lenAddrOffset == 16 ? 16 : 8,
                                                  std::max(lastOffset, m_model.size() - 1),
                                                  settings.isOffsetInHex != 0);
    // Queued, so that layoutChanged reaches the frame after this paint and not during it.
    if (digits != m_geometry.digits && isVisible()) {
        // The width changed outside a relayout (an edit took the document
        // past a power of the radix): the frame takes the new scroll width.
        QMetaObject::invokeMethod(this, [this] { emit layoutChanged(); }, Qt::QueuedConnection);
    }
    m_geometry.digits = digits;
    int group = settings.bytesPerGroup();
    int bpl = settings.bytesPerLine();
    // A damaged setting falls back to the defaults rather than dividing by zero.
    if (!validGroup(group))
        group = 4;
    // Examples: group 3 becomes 4. bpl 20 with group 8 is not a multiple and becomes max(8, 16) =
    // 16. bpl 0 also becomes 16.
    if (bpl < 1 || bpl > 64 || bpl % group != 0)
        bpl = std::max(group, 16);
    m_geometry.group = group;
    m_geometry.bpl = bpl;
}

void HexEditCtrl::setFindMarks(MarkSource source)
{
    m_findMarks = std::move(source);
    update();
}

void HexEditCtrl::paintEvent(QPaintEvent*)
{
    // The buffer is sized in device pixels and made again only when the size or the pixel ratio
    // changes.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_buffer.size() != pixels) {
        m_buffer = QImage(pixels, QImage::Format_RGB32);
        m_buffer.setDevicePixelRatio(ratio);
    }
    {
        QPainter painter(&m_buffer);
        paintAll(painter, size(), false);
    }
    QPainter screen(this);
    screen.drawImage(0, 0, m_buffer);
    // The drop marker and the caret are drawn on the screen over the copied image. They are never
    // in the buffer, so moving them needs no full repaint of the buffer.
    paintDropMarker(screen);
    if (m_caretVisible && hasFocus() && !m_caretRect.isEmpty())
        screen.fillRect(m_caretRect, Qt::black);
}

// Also used for printing. With printing set, the caret line, the difference and find marks, the
// selection and the underline are left out.
void HexEditCtrl::paintAll(QPainter& painter, const QSize& area, bool printing)
{
    painter.fillRect(QRect(QPoint(0, 0), area), Qt::white);
    painter.setFont(paintFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    measure();
    const ViewGeometry& g = m_geometry;
    const int lines = g.visibleLines(area.height());
    const bool empty = m_model.topOffset() == -1;
    // An empty document (top offset -1) shows from offset 0.
    const int64_t top = empty ? 0 : m_topLine * g.bpl;

    if (!printing && !empty) {
        const int64_t caretLine = m_model.caret() / g.bpl - m_topLine;
        if (caretLine >= 0 && caretLine < lines)
            painter.fillRect(0, g.lineToY(caretLine), area.width(), g.ch, kCaretLine);
    }
    painter.fillRect(scrolledX(0), 0, g.leftMargin(), area.height(), kMargin);
    painter.fillRect(scrolledX(g.separator1X()), 0, 1, area.height(), kSeparator);
    painter.fillRect(scrolledX(g.separator2X()), 0, 1, area.height(), kSeparator);

    if (empty) {
        paintOffsets(painter, std::min(lines, 1), 0);
        return;
    }
    // The bytes on the page, cut at the document end. Example: size 100, top 96, 30 lines of 16
    // gives count 4.
    const int64_t count = std::clamp<int64_t>(m_model.size() - top, 0, int64_t(lines) * g.bpl);
    if (count > 0 && !m_model.cache().holds(top, count))
        m_model.refreshCache();
    // Order matters: the exclusive-or marks go under the bytes, and the selection is inverted
    // last, over everything drawn before it.
    if (!printing)
        paintDifferences(painter, top, count);
    if (!printing)
        paintMarks(painter, top, count);
    paintBookmarkMarks(painter, top, count, printing);
    paintOffsets(painter, lines, top);
    if (count > 0)
        paintBytes(painter, top, count);
    if (printing)
        return;
    // Without a selection, the caret's byte is underlined in the column the caret is not in.
    if (!m_model.hasSelection())
        paintUnderline(painter, top, lines);
    else
        invertRange(painter, top, lines, m_model.selectionStart(), m_model.selectionStart() + m_model.selectionLength() - 1);
}

QString HexEditCtrl::offsetColumnText(int line) const
{
    // Gives the same offset text as paintOffsets, including the sector base, so the column's text
    // matches what is drawn.
    const int64_t top = m_model.topOffset() == -1 ? 0 : m_topLine * m_geometry.bpl;
    return QString::fromStdString(ViewGeometry::offsetText(m_model.sectorBase() + top + int64_t(line) * m_geometry.bpl,
                                                           m_geometry.digits,
                                                           globalSettings().isOffsetInHex != 0));
}

void HexEditCtrl::paintOffsets(QPainter& painter, int lines, int64_t top)
{
    const ViewGeometry& g = m_geometry;
    const bool hex = globalSettings().isOffsetInHex != 0;
    painter.setPen(Qt::black);
    char text[24];
    const int64_t base = m_model.sectorBase();
    for (int n = 0; n < lines; ++n) {
        ViewGeometry::formatOffset(text, base + top + int64_t(n) * g.bpl, g.digits, hex);
        const QRect cell(scrolledX(g.offsetX()), g.lineToY(n), g.digits * g.cw, g.ch);
        // Centred in a cell exactly digits characters wide, at the same x on every line.
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, QString::fromLatin1(text));
    }
}

void HexEditCtrl::paintBytes(QPainter& painter, int64_t top, int64_t count)
{
    // The page normally comes from the view cache. When it does not hold the whole range, the
    // range is read into a local vector, and a failed read draws no bytes.
    const ModifyAreaList& areas = m_model.modifyAreas();
    // The bytes come from the view cache; a view taller than the cache reads directly.
    const ViewCache& cache = m_model.cache();
    const uint8_t* bytes = nullptr;
    std::vector<uint8_t> direct;
    if (cache.holds(top, count)) {
        bytes = cache.bytes.data() + (top - cache.start);
    } else {
        direct.resize(std::size_t(count));
        if (!m_model.readRange(direct.data(), count, top))
            return;
        bytes = direct.data();
    }
    // A printed selection shows only its own bytes on its first and last lines.
    const int64_t last = std::min(top + count - 1, m_shownLast);
    int64_t next = std::max(top, m_shownFirst);
    if (globalSettings().highlightModify != 0) {
        // Walks the modified areas with next advancing, so it relies on them being in ascending
        // order. Example: a page 0–47 with area 10–12 paints 0–9 plain, 10–12 red, then 13–47
        // plain.
        for (const ModifyArea& area : areas.areas()) {
            if (area.end < next || area.start > last)
                continue;
            const int64_t start = std::max(area.start, next);
            const int64_t end = std::min(area.end, last);
            if (start > next)
                paintRun(painter, top, next, start - 1, bytes, false);
            paintRun(painter, top, start, end, bytes, true);
            next = end + 1;
        }
    }
    if (next <= last)
        paintRun(painter, top, next, last, bytes, false);
}

// Draws first..last line by line: the hex column as one string per line, then the text column.
void HexEditCtrl::paintRun(QPainter& painter, int64_t top, int64_t first, int64_t last, const uint8_t* bytes,
                           bool modified)
{
    const ViewGeometry& g = m_geometry;
    const QFontMetrics metrics(paintFont());
    const int baseline = 1 + metrics.ascent();
    const TextEncoding encoding = textEncoding();
    const bool allText = encoding == TextEncoding::WindowsAscii;
    const bool encoded = !textencoding::isCodePageSet(encoding);
    painter.setPen(modified ? kModified : QColor(Qt::black));
    QString hexText;
    QString plain;
    for (int64_t lineStart = first; lineStart <= last;) {
        const int64_t line = (lineStart - top) / g.bpl;
        const int64_t lineEnd = std::min(last, top + (line + 1) * g.bpl - 1);
        const int b0 = int(lineStart - top - line * g.bpl);
        const int y = g.lineToY(line) + baseline;
        hexText.clear();
        for (int64_t o = lineStart; o <= lineEnd; ++o) {
            const uint8_t v = bytes[o - top];
            hexText += QLatin1Char(kHexDigits[v >> 4]);
            hexText += QLatin1Char(kHexDigits[v & 15]);
            const int b = int(o - top - line * g.bpl);
            // A space after each full group except at the run's last byte. With group 4 a line
            // reads "00112233 44556677".
            if ((b + 1) % g.group == 0 && o < lineEnd)
                hexText += QLatin1Char(' ');
        }
        painter.drawText(scrolledX(g.hexByteX(b0)), y, hexText);

        if (encoded) {
            paintEncodedText(painter, lineStart, lineEnd, b0, y);
            lineStart = lineEnd + 1;
            continue;
        }
        // Text column: plain characters in one string, two-byte characters
        // of the code page each at its own cell.
        plain.clear();
        int plainStart = b0;
        for (int64_t o = lineStart; o <= lineEnd; ++o) {
            const uint8_t v = bytes[o - top];
            const int b = int(o - top - line * g.bpl);
            // In WindowsAscii a lead byte of the code page is drawn with its next byte as one
            // character at its cell. The plain text before it is flushed first, and plain text
            // resumes two cells on. A lead byte at a run's end is drawn alone.
            if (allText && v >= 0x80 && o < lineEnd && platform::isAnsiLeadByte(v)) {
                const char pair[2] = {char(v), char(bytes[o + 1 - top])};
                const std::string wide = platform::ansiToUtf8(std::string(pair, 2));
                painter.drawText(scrolledX(g.textByteX(plainStart)), y, plain);
                painter.drawText(scrolledX(g.textByteX(b)), y, QString::fromStdString(wide));
                plain.clear();
                plainStart = b + 2;
                ++o;
                continue;
            }
            // 127 has no visible glyph either: shown as a dot like the control codes.
            const bool dot = allText ? v == 0 : (v < 32 || v >= 127);
            if (dot)
                plain += QLatin1Char('.');
            else if (v < 0x80)
                plain += QLatin1Char(char(v));
            else
                plain += QString::fromStdString(platform::ansiToUtf8(std::string(1, char(v))));
        }
        painter.drawText(scrolledX(g.textByteX(plainStart)), y, plain);
        lineStart = lineEnd + 1;
    }
}

// Reads its own bytes from the model, with extra context before and after the line, so a character
// that starts before or ends after the run decodes correctly. It does not use the cache.
void HexEditCtrl::paintEncodedText(QPainter& painter, int64_t lineFirst, int64_t lineLast, int firstCell, int y)
{
    const ViewGeometry& g = m_geometry;
    const TextEncoding encoding = textEncoding();
    // The bytes around the run decide where its characters start and end.
    const int64_t from = std::max<int64_t>(0, lineFirst - textencoding::contextBefore(encoding));
    const int64_t to = std::min(m_model.size(), lineLast + 1 + textencoding::contextAfter(encoding));
    std::vector<uint8_t> bytes(std::size_t(to - from));
    if (bytes.empty() || !m_model.readRange(bytes.data(), int64_t(bytes.size()), from))
        return;
    std::vector<textencoding::TextCell> cells;
    // Gives one cell per byte of the run. A cell of length 0 continues the character to its left.
    textencoding::decodeCells(encoding, bytes.data(), bytes.size(), std::size_t(lineFirst - from),
                              std::size_t(lineLast - lineFirst + 1), from, cells);
    // Lighter than any glyph, so that it never reads as an underscore.
    const QColor continuation(200, 200, 200);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x = scrolledX(g.textByteX(firstCell + int(i)));
        if (cells[i].length > 0)
            painter.drawText(x, y, QString::fromStdString(cells[i].text));
        else
            // A thin mark under the cell ties it to the character on its left.
            painter.fillRect(x, y + 3, g.cw, 1, continuation);
    }
}

void HexEditCtrl::paintMarks(QPainter& painter, int64_t top, int64_t count)
{
    if (!m_findMarks || count <= 0)
        return;
    const int64_t last = top + count - 1;
    std::vector<std::pair<int64_t, int64_t>> ranges;
    m_findMarks(top, last, ranges);
    const int lines = int((count + m_geometry.bpl - 1) / m_geometry.bpl);
    for (const auto& [from, to] : ranges) {
        // Only the end is cut here. fillCells clips the start to the page.
        const int64_t end = std::min(to, last);
        fillCells(painter, top, lines, from, end, true, kFindMark, true);
        fillCells(painter, top, lines, from, end, false, kFindMark, true);
    }
}

void HexEditCtrl::paintUnderline(QPainter& painter, int64_t top, int lines)
{
    const ViewGeometry& g = m_geometry;
    const int64_t line = m_model.caret() / g.bpl - m_topLine;
    // caret < top cannot hold when line >= 0. It keeps an empty document's caret at 0 from
    // underlining.
    if (line < 0 || line >= lines || m_model.caret() < top)
        return;
    const int b = int(m_model.caret() % g.bpl);
    const int y = g.lineToY(line) + g.ch - 2;
    if (m_model.caretInHex())
        painter.fillRect(scrolledX(g.textByteX(b)), y, g.cw, 2, kUnderline);
    else
        painter.fillRect(scrolledX(g.hexByteX(b)), y, 2 * g.cw, 2, kUnderline);
}

void HexEditCtrl::invertRange(QPainter& painter, int64_t top, int lines, int64_t from, int64_t to)
{
    // Exclusive-or with white inverts the colours under the cells, so a selection over marks or
    // modified bytes stays readable.
    fillCells(painter, top, lines, from, to, true, Qt::white, true);
    fillCells(painter, top, lines, from, to, false, Qt::white, true);
}

// Fills one band per line from the first cell's left edge to the last cell's right edge, two
// characters wide in hex and one in text, so group spaces inside the run are filled too. The range
// is first clipped to the visible lines.
void HexEditCtrl::fillCells(QPainter& painter, int64_t top, int lines, int64_t from, int64_t to, bool hex,
                            const QColor& color, bool xorMode)
{
    const ViewGeometry& g = m_geometry;
    const int64_t end = top + int64_t(lines) * g.bpl - 1;
    from = std::max(from, top);
    to = std::min(to, end);
    if (from > to)
        return;
    // Saved and restored so the exclusive-or mode does not carry on into later drawing.
    painter.save();
    if (xorMode)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (int64_t lineStart = from; lineStart <= to;) {
        const int64_t line = (lineStart - top) / g.bpl;
        const int64_t lineEnd = std::min(to, top + (line + 1) * g.bpl - 1);
        const int b0 = int(lineStart - top - line * g.bpl);
        const int b1 = int(lineEnd - top - line * g.bpl);
        const int x0 = g.byteColumnX(b0, hex);
        const int x1 = hex ? g.hexByteX(b1) + 2 * g.cw : g.textByteX(b1) + g.cw;
        painter.fillRect(scrolledX(x0), g.lineToY(line), x1 - x0, g.ch, color);
        lineStart = lineEnd + 1;
    }
    painter.restore();
}
