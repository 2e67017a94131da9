#pragma once
// HexEditCtrl: the hex editing window. Draws the offset, hexadecimal and
// text columns of a HexEditModel and turns keys and mouse actions into the
// model's caret, selection and typing calls. The model belongs to the
// editor pane that hosts this window; the pane forwards the model's reports
// to onModelEdited()/onStatusChanged().
//
// Scrolling: the window keeps the top line (64-bit) and the horizontal
// position in characters; the hosting frame shows them on its scroll bars
// (layoutChanged/scrolled) and sets them back through scrollToLine and
// setHorizontalChar. Painting reads only the model's view cache, refilled
// when the visible range leaves it. UI thread only.

// own
#include "core/differencemarks.h"
#include "core/textencoding.h"
#include "core/viewgeometry.h"

// Qt
#include <QBasicTimer>
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>

// standard
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class HexEditModel;
struct EditNotice;
class QPainter;
class QDrag;
class QTimer;

class HexEditCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCommitDelayMs = 400;
    static constexpr int kAutoScrollMs = 30;
    static constexpr int kWheelDivisor = 20;

    explicit HexEditCtrl(HexEditModel& model, QWidget* parent = nullptr);

    HexEditModel& model() { return m_model; }
    // Geometry as of the last layout (settings and font applied).
    const ViewGeometry& geometry() const { return m_geometry; }
    int64_t topLine() const { return m_topLine; }
    int horizontalChar() const { return m_hscroll; }
    // The largest sideways scroll the current width allows (0 when every column fits).
    int lastHorizontalChar() const;
    int visibleLines() const { return m_geometry.visibleLines(height()); }
    // The text the offset column shows on visible line n (from 0).
    QString offsetColumnText(int line) const;

    // The text column's encoding, also that of typing in it and of find as
    // text. A view that was given none follows the display settings' text
    // set ("ASCII" or "Windows ASCII").
    TextEncoding textEncoding() const;
    void setTextEncoding(TextEncoding encoding);
    // The encoding views made from now on start with (none: the text set).
    static void setDefaultTextEncoding(std::optional<TextEncoding> encoding);
    static std::optional<TextEncoding> defaultTextEncoding();

    // Re-reads settings and font, recomputes the scroll ranges, repaints.
    void relayout();
    void scrollToLine(int64_t line);
    void scrollByLines(int64_t lines);
    void setHorizontalChar(int position);
    void scrollCaretIntoView();

    // Model reports, passed on by the hosting pane.
    void onModelEdited(const EditNotice& notice);
    void onStatusChanged();
    // Re-sends the caret offset, size and value bytes (status bar, quick view).
    void sendStatus();

    // Commands of the view.
    void selectAll();
    void deleteSelection();
    void pageUp();
    void pageDown();
    void toTop();
    void toLastLine();
    // The view's write operation (quick view edits).
    bool writeBytes(const QByteArray& bytes);
    // The data inspector's edit: bytes over the document from the selection
    // start (or the caret) as one overwrite record; the length never changes.
    enum class ValueWrite { Written, ReadOnly, PastEnd };
    ValueWrite overwriteAtCaret(const QByteArray& bytes);
    // Selects count bytes from the selection start, or from the caret.
    void selectFromCaret(int count);

    // Draws the whole client area onto painter (size: the client size).
    void paintAll(QPainter& painter, const QSize& size, bool printing);
    // Draws lines of the document from firstLine, as printed, into the area
    // at the painter's origin with font; of the bytes only firstByte to
    // lastByte. The window's scroll position and layout are left as they
    // were (hexeditctrl_print.cpp).
    void paintPrintedLines(QPainter& painter, const QFont& font, const QSize& area, int64_t firstLine,
                           int64_t firstByte, int64_t lastByte);
    // The layout the current settings give with font (line height, bytes
    // per line), the window's own left as it was.
    ViewGeometry printGeometry(const QFont& font);
    // Flushes pending typing (the 400 ms timer's work).
    void commitTyping();

    // Where the find-all marks come from: fills ranges with the inclusive
    // byte ranges that meet [first, last], in ascending order. Asked once
    // per paint for the visible bytes only; empty source: no marks.
    using MarkSource = std::function<void(int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges)>;
    void setFindMarks(MarkSource source);
    // Where the bookmark marks come from, the same way (hexeditctrl_bookmarkmarks.cpp).
    void setBookmarkMarks(MarkSource source);

    // A file comparison (hexeditctrl_compare.cpp): the other window of the
    // pair, or none. While linked, this window marks the bytes on screen that
    // differ from the partner's at the same offsets, and each window takes
    // the other's scroll positions. The link ends by itself when the partner
    // goes; this window then marks nothing.
    void setComparePartner(HexEditCtrl* partner);
    HexEditCtrl* comparePartner() const { return m_partner; }
    // An aligned comparison replaces pairing by offset: partnerOffset maps an
    // offset of this window to the partner's offset paired with it (the
    // partner follows this window's scrolling through it), differences gives
    // the bytes to mark as MarkSource does, and gaps the offsets at which
    // the partner has bytes this window lacks (drawn as a band between
    // cells, clearly not data). An empty partnerOffset goes back to pairing
    // by offset.
    struct CompareAlignment {
        std::function<int64_t(int64_t)> partnerOffset;
        MarkSource differences;
        std::function<void(int64_t first, int64_t last, std::vector<int64_t>& gaps)> gaps;
    };
    void setCompareAlignment(CompareAlignment alignment);

    // Dragging bytes between hex windows (hexeditctrl_drag.cpp). A drag
    // carries only the program's own MIME type; the bytes are read from the
    // source window when they are dropped. Drops go to windows of this
    // process that are not read-only.
    static constexpr const char* kDragMimeType = "application/x-dravik-bytes";
    // A pointer this close to an edge during a drag over the window scrolls
    // it one line or character that way (again every kDropScrollMs).
    static constexpr int kDropScrollBand = 6;
    static constexpr int kDropScrollMs = 50;
    // The window a drag of bytes started from, program-wide; null when none
    // runs or that window closed during the drag.
    static HexEditCtrl* dragSource();
    // Carries out a started drag and returns the effect of the drop
    // (Qt::IgnoreAction: not dropped). The default runs QDrag::exec; tests
    // put in one that sends the drag events themselves. nullptr: the default.
    using DragRunner = Qt::DropAction (*)(QDrag& drag);
    static void setDragRunner(DragRunner runner);
    // The insertion point the drop marker shows during a drag over this
    // window, -1 when none.
    int64_t dropMarker() const { return m_dropMarker; }

signals:
    // Scroll ranges or page sizes changed: totals in lines and characters.
    void layoutChanged();
    // The top line or horizontal position changed.
    void scrolled();
    // Caret offset, document size, up to 16 bytes at the caret, and up to
    // 16 bytes at the selection start (or caret) for the quick view.
    void statusUpdate(int64_t caret, int64_t size, const QByteArray& caretBytes, const QByteArray& viewBytes);
    void insertModeChanged(bool insert);
    // A column drag changed bytes per line: every view lays out again.
    void columnsResized();
    // Right button: which submenu of the context menu (true: the offset one).
    void contextMenuRequested(const QPoint& globalPos, bool offsetMenu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Painting (hexeditctrl_paint.cpp).
    void measure();
    void paintOffsets(QPainter& painter, int lines, int64_t top);
    void paintBytes(QPainter& painter, int64_t top, int64_t count);
    void paintRun(QPainter& painter, int64_t top, int64_t first, int64_t last, const uint8_t* bytes, bool modified);
    // The text column of one line's run in an iconv encoding: each character
    // on its first byte's cell, the cells of its other bytes marked.
    void paintEncodedText(QPainter& painter, int64_t lineFirst, int64_t lineLast, int firstCell, int y);
    void paintMarks(QPainter& painter, int64_t top, int64_t count);
    void paintBookmarkMarks(QPainter& painter, int64_t top, int64_t count, bool printing);
    void paintDifferences(QPainter& painter, int64_t top, int64_t count);
    void paintAlignedDifferences(QPainter& painter, int64_t top, int64_t count);
    // Takes the partner's position: the line that holds the byte paired with
    // the partner's first visible byte goes to the top.
    void followPartner();
    void paintUnderline(QPainter& painter, int64_t top, int lines);
    void invertRange(QPainter& painter, int64_t top, int lines, int64_t from, int64_t to);
    void fillCells(QPainter& painter, int64_t top, int lines, int64_t from, int64_t to, bool hex,
                   const QColor& color, bool xorMode);
    int scrolledX(int x) const { return x - m_hscroll * m_geometry.cw; }
    // The print font while a page is drawn, the hex view font otherwise.
    const QFont& paintFont() const;

    // Keys and typing (hexeditctrl_keys.cpp).
    bool handleMoveKey(QKeyEvent* event);
    void moveCaret(int64_t target, bool extend);
    void typeText(const QString& text);
    void typeEncodedText(const QString& text);
    bool refuseReadOnly();
    int64_t dataLinesOnPage() const;

    // Mouse (hexeditctrl_mouse.cpp).
    void hitTest(const QPoint& point, bool drag);
    int64_t rowStart(int y) const;
    void autoScroll();
    void updateCursorShape(const QPoint& point);
    // The offset a click at point would put the caret on, nothing changed.
    int64_t clickOffsetAt(const QPoint& point) const;
    // The left button went down (after a drag that was not dropped, too).
    void pressAt(const QPoint& point, Qt::KeyboardModifiers modifiers);

    // Dragging bytes (hexeditctrl_drag.cpp).
    bool onSelectedCell(const QPoint& point) const;
    // A press on the selection waits: true while it does (the event is used).
    bool holdPressForDrag(const QPoint& point, Qt::KeyboardModifiers modifiers);
    bool moveHeldPress(const QPoint& point);
    bool releaseHeldPress();
    void runDrag();
    bool acceptsDrag(const QDropEvent& event) const;
    void dragOver(QDropEvent& event);
    bool scrollNearEdge(const QPoint& point);
    void dropScrollTick();
    void endDragOver();
    void dropBytes(int64_t offset, bool move);
    void setDropMarker(int64_t offset);
    void paintDropMarker(QPainter& painter);

    void updateCaretRect();
    void updateScrollRanges();

    HexEditModel& m_model;
    std::optional<TextEncoding> m_textEncoding;
    ViewGeometry m_geometry;
    int64_t m_topLine = 0;
    int m_hscroll = 0;
    QImage m_buffer;
    QBasicTimer m_commitTimer;
    QBasicTimer m_autoScrollTimer;
    bool m_dragging = false;
    bool m_resizingColumns = false;
    bool m_dragStartedInHex = true;
    QPoint m_lastMousePoint;
    QRect m_caretRect;
    bool m_caretVisible = false;
    // Dragging bytes: the press held on the selection, whether the source's
    // bytes were dropped, and the target side's marker and edge scrolling.
    bool m_pressHeld = false;
    QPoint m_heldPoint;
    Qt::KeyboardModifiers m_heldModifiers;
    bool m_dragDropped = false;
    int64_t m_dropMarker = -1;
    QPoint m_dropPoint;
    QTimer* m_dropScrollTimer = nullptr;
    MarkSource m_findMarks;
    MarkSource m_bookmarkMarks;
    QPointer<HexEditCtrl> m_partner;
    DifferenceMarks m_differences;
    CompareAlignment m_alignment;
    // While a page is printed: its font and the bytes it shows.
    const QFont* m_printFont = nullptr;
    int64_t m_shownFirst = 0;
    int64_t m_shownLast = INT64_MAX;
};
