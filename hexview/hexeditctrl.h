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
#include "core/viewgeometry.h"

// Qt
#include <QBasicTimer>
#include <QByteArray>
#include <QImage>
#include <QWidget>

// standard
#include <cstdint>

class HexEditModel;
struct EditNotice;
class QPainter;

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
    int visibleLines() const { return m_geometry.visibleLines(height()); }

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
    // Selects count bytes from the selection start, or from the caret.
    void selectFromCaret(int count);

    // Draws the whole client area onto painter (size: the client size).
    void paintAll(QPainter& painter, const QSize& size, bool printing);
    // Flushes pending typing (the 400 ms timer's work).
    void commitTyping();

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

private:
    // Painting (hexeditctrl_paint.cpp).
    void measure();
    void paintOffsets(QPainter& painter, int lines, int64_t top);
    void paintBytes(QPainter& painter, int64_t top, int64_t count);
    void paintRun(QPainter& painter, int64_t top, int64_t first, int64_t last, const uint8_t* bytes, bool modified);
    void paintMarks(QPainter& painter, int64_t top, int64_t count);
    void paintUnderline(QPainter& painter, int64_t top, int lines);
    void invertRange(QPainter& painter, int64_t top, int lines, int64_t from, int64_t to);
    void fillCells(QPainter& painter, int64_t top, int lines, int64_t from, int64_t to, bool hex,
                   const QColor& color, bool xorMode);
    int scrolledX(int x) const { return x - m_hscroll * m_geometry.cw; }

    // Keys and typing (hexeditctrl_keys.cpp).
    bool handleMoveKey(QKeyEvent* event);
    void moveCaret(int64_t target, bool extend);
    void typeText(const QString& text);
    bool refuseReadOnly();
    int64_t dataLinesOnPage() const;

    // Mouse (hexeditctrl_mouse.cpp).
    void hitTest(const QPoint& point, bool drag);
    int64_t rowStart(int y) const;
    void autoScroll();
    void updateCursorShape(const QPoint& point);

    void updateCaretRect();
    void updateScrollRanges();

    HexEditModel& m_model;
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
};
