// HexEditCtrl: construction, layout, scrolling, model reports and commands.

// own
#include "hexview/hexeditctrl.h"
#include "core/editaction.h"
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "settings/globalsettings.h"
#include "hexview/hexviewfont.h"

// Qt
#include <QFontMetrics>
#include <QTimerEvent>

// standard
#include <algorithm>
#include <vector>

namespace {
// The encoding each new HexEditCtrl copies at construction; empty means a view follows the display
// settings' text set.
std::optional<TextEncoding> g_defaultTextEncoding;
}  // namespace

HexEditCtrl::HexEditCtrl(HexEditModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_textEncoding(g_defaultTextEncoding)
{
    setObjectName(QStringLiteral("hexEditCtrl"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setAcceptDrops(true);
    // Geometry is measured once now, so the view has a layout before its first resize or paint.
    measure();
}

TextEncoding HexEditCtrl::textEncoding() const
{
    if (m_textEncoding)
        return *m_textEncoding;
    // A text charset setting of 1 gives WindowsAscii; every other value gives Ascii.
    return globalSettings().textCharset() == 1 ? TextEncoding::WindowsAscii : TextEncoding::Ascii;
}

void HexEditCtrl::setTextEncoding(TextEncoding encoding)
{
    m_textEncoding = encoding;
    update();
}

void HexEditCtrl::setDefaultTextEncoding(std::optional<TextEncoding> encoding) { g_defaultTextEncoding = encoding; }

std::optional<TextEncoding> HexEditCtrl::defaultTextEncoding() { return g_defaultTextEncoding; }

void HexEditCtrl::relayout()
{
    measure();
    m_topLine = std::clamp<int64_t>(m_topLine, 0, m_geometry.totalLines(m_model.size()) - 1);
    // A view scrolled sideways while it was narrow (hidden behind another
    // tab, say) must not stay scrolled past what its new width needs: the
    // scroll bar could not bring the offset column back.
    m_hscroll = std::min(m_hscroll, lastHorizontalChar());
    if (m_model.topOffset() != -1)
        m_model.setTopOffset(m_topLine * m_geometry.bpl);
    emit layoutChanged();
    emit scrolled();
    updateCaretRect();
    update();
}

void HexEditCtrl::scrollToLine(int64_t line)
{
    const int64_t last = m_geometry.totalLines(m_model.size()) - 1;
    line = std::clamp<int64_t>(line, 0, std::max<int64_t>(last, 0));
    if (line == m_topLine)
        return;
    m_topLine = line;
    if (m_model.topOffset() != -1)
        m_model.setTopOffset(m_topLine * m_geometry.bpl);
    emit scrolled();
    updateCaretRect();
    update();
}

void HexEditCtrl::scrollByLines(int64_t lines) { scrollToLine(m_topLine + lines); }

int HexEditCtrl::lastHorizontalChar() const
{
    return std::max(0, m_geometry.totalChars() - m_geometry.visibleChars(width()));
}

void HexEditCtrl::setHorizontalChar(int position)
{
    position = std::clamp(position, 0, lastHorizontalChar());
    if (position == m_hscroll)
        return;
    m_hscroll = position;
    emit scrolled();
    updateCaretRect();
    update();
}

void HexEditCtrl::scrollCaretIntoView()
{
    const ViewGeometry& g = m_geometry;
    const int64_t caret = m_model.caret();
    const int lines = std::max(1, visibleLines());
    const int64_t visibleBytes = int64_t(lines) * g.bpl;
    const int64_t top = m_topLine * g.bpl;
    if (caret >= top + visibleBytes)
        scrollToLine((caret - visibleBytes) / g.bpl + 1);
    else if (caret < top)
        scrollToLine(caret / g.bpl);
    // Horizontally: keep the caret's cell and one more group or character in view.
    const int b = int(caret % g.bpl);
    const bool hex = m_model.caretInHex();
    const int x = g.byteColumnX(b, hex);
    const int left = m_hscroll * g.cw;
    const int chars = g.visibleChars(width());
    if (x < left) {
        // Scrolls to one group (hex) or one character before the cell, so the neighbour on the
        // left stays visible. setHorizontalChar clamps a negative result to 0.
        setHorizontalChar((x - (hex ? g.groupStride() : g.cw)) / g.cw);
    } else {
        const int after = hex ? g.groupStride() : g.cw;
        // The cell plus one group or character must end inside the visible width. If it does not,
        // the view scrolls just far enough that it does.
        if (x + after > left + chars * g.cw)
            setHorizontalChar((x + after) / g.cw - chars + 1);
    }
}

void HexEditCtrl::onModelEdited(const EditNotice& notice)
{
    if (notice.flags & (EditNotice::SizeChanged | EditNotice::Everything)) {
        // A size change alters the line count, so the top line is clamped again and the frame is
        // given the new scroll ranges.
        m_topLine = std::clamp<int64_t>(m_topLine, 0, m_geometry.totalLines(m_model.size()) - 1);
        emit layoutChanged();
        emit scrolled();
    }
    if (notice.flags & (EditNotice::BytesChanged | EditNotice::SizeChanged | EditNotice::Everything))
        m_model.markCacheStale();
    updateCaretRect();
    update();
}

void HexEditCtrl::onStatusChanged() { sendStatus(); }

void HexEditCtrl::sendStatus()
{
    const int64_t size = m_model.size();
    auto bytesFrom = [this, size](int64_t offset) {
        // At most 16 bytes: size 100 at offset 90 gives 10. An offset at or past the end gives
        // none, and a failed read also leaves the array empty.
        const int64_t count = std::clamp<int64_t>(size - offset, 0, 16);
        QByteArray bytes(int(count), '\0');
        if (count > 0 && !m_model.readRange(reinterpret_cast<uint8_t*>(bytes.data()), count, offset))
            bytes.clear();
        return bytes;
    };
    const int64_t caret = m_model.caret();
    const QByteArray caretBytes = bytesFrom(caret);
    const QByteArray viewBytes = m_model.hasSelection() ? bytesFrom(m_model.selectionStart()) : caretBytes;
    emit statusUpdate(caret, size, caretBytes, viewBytes);
    // A disk document never reports insert mode, whatever the insert setting.
    emit insertModeChanged(insertMode() && !m_model.isDisk());
}

void HexEditCtrl::commitTyping()
{
    m_commitTimer.stop();
    m_model.commitPending();
    update();
}

void HexEditCtrl::selectAll()
{
    if (m_model.size() <= 0)
        return;
    // The caret goes past the last byte and the inclusive selection spans 0 to size-1.
    m_model.setCaretAndSelection(m_model.size(), 0, m_model.size() - 1);
}

void HexEditCtrl::deleteSelection()
{
    m_commitTimer.stop();
    // The model refuses a read-only document with its message.
    m_model.deleteKey();
    scrollCaretIntoView();
}

int64_t HexEditCtrl::dataLinesOnPage() const
{
    const int64_t lines = visibleLines();
    // The number of lines from the top line to the end of the data, capped at the page and never
    // under 1.
    const int64_t linesWithData = m_geometry.totalLines(m_model.size()) - m_topLine;
    return std::max<int64_t>(1, std::min(lines, linesWithData));
}

void HexEditCtrl::pageUp()
{
    if (m_model.size() > 0)
        scrollByLines(-std::max(1, visibleLines()));
}

void HexEditCtrl::pageDown()
{
    if (m_model.size() > 0)
        scrollByLines(std::max(1, visibleLines()));
}

void HexEditCtrl::toTop()
{
    if (m_model.size() > 0)
        scrollToLine(0);
}

void HexEditCtrl::toLastLine()
{
    if (m_model.size() > 0)
        scrollToLine((m_model.size() - 1) / m_geometry.bpl);
}

bool HexEditCtrl::writeBytes(const QByteArray& bytes)
{
    m_commitTimer.stop();
    if (refuseReadOnly())
        return false;
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    return m_model.writeAtSelection(data);
}

HexEditCtrl::ValueWrite HexEditCtrl::overwriteAtCaret(const QByteArray& bytes)
{
    m_commitTimer.stop();
    // endTyping is called before read-only or range checks, so it runs even when the write is
    // refused.
    m_model.endTyping();
    if (m_model.readOnly())
        return ValueWrite::ReadOnly;
    const int64_t at = m_model.hasSelection() ? m_model.selectionStart() : m_model.caret();
    // A write may not grow the document. At 95, 8 bytes with size 100 reach 103, which is past the
    // end, as is an empty array.
    if (bytes.isEmpty() || at + bytes.size() > m_model.size())
        return ValueWrite::PastEnd;
    // One overwrite record whose length equals the byte count, so the size stays the same.
    m_model.addAction(EditKind::Overwrite, at, std::vector<uint8_t>(bytes.begin(), bytes.end()), bytes.size());
    return ValueWrite::Written;
}

void HexEditCtrl::selectFromCaret(int count)
{
    const int64_t size = m_model.size();
    if (count <= 0 || size <= 0)
        return;
    const int64_t start = m_model.hasSelection() ? m_model.selectionStart() : m_model.caret();
    if (start >= size)
        return;
    // The end is inclusive and capped at the last byte. Start 10 with count 4 selects 10 to 13 and
    // puts the caret at 14.
    const int64_t end = std::min<int64_t>(start + count - 1, size - 1);
    m_model.setCaretAndSelection(end + 1, start, end);
}

void HexEditCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_commitTimer.timerId()) {
        commitTyping();
        return;
    }
    if (event->timerId() == m_autoScrollTimer.timerId()) {
        autoScroll();
        return;
    }
    QWidget::timerEvent(event);
}

void HexEditCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Layout runs after the base class has taken the new size, so width() and height() give the
    // new values.
    relayout();
}
