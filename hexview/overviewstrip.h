#pragma once
// OverviewStrip: a narrow column beside the hex view's vertical scroll bar
// that shows the whole document from top to bottom, each pixel row coloured
// by the blocks of the bytes it stands for (entropy as heat, or the mix of
// zero, printable and other bytes), with the visible part framed. A click or
// a drag scrolls the view there; the tooltip names the row's offsets and
// entropy. Rows not counted yet are grey. Reads the DataSummary it is given,
// never the document. UI thread only.

// own
#include "stats/datasummary.h"

// Qt
#include <QColor>
#include <QImage>
#include <QWidget>

// standard
#include <cstdint>

class OverviewStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 14;
    enum class Colouring { Entropy, ByteClass };

    OverviewStrip(const DataSummary& summary, QWidget* parent = nullptr);

    void setColouring(Colouring colouring);
    Colouring colouring() const { return m_colouring; }
    // The bytes the view shows (first offset, count), framed on the strip.
    void setVisibleRange(int64_t first, int64_t count);
    // The summary changed: the rows are drawn again.
    void summaryChanged();

    // The offsets pixel row y stands for (end exclusive).
    int64_t rowStart(int y) const;
    int64_t rowEnd(int y) const { return rowStart(y + 1); }
    // The colour of a row's figures (also for tests and the legend).
    static QColor entropyColour(double bitsPerByte);
    static QColor classColour(const DataSummary::RangeStats& stats);

signals:
    // A click or drag on the strip: the view should show offset.
    void scrollRequested(int64_t offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void renderRows();
    void requestAt(int y);

    const DataSummary& m_summary;
    Colouring m_colouring = Colouring::Entropy;
    QImage m_rows;          // one pixel per row, redrawn when the summary or size changes
    bool m_rowsStale = true;
    int64_t m_visibleFirst = 0;
    int64_t m_visibleCount = 0;
};
