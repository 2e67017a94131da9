#pragma once
// HistogramView: the 256 bars of a byte histogram, value 00 at the left,
// each bar as tall as its count on a linear or logarithmic scale (under
// which a value that occurs once still shows). The mouse names the value
// under it (valueHovered); a double click asks for its next occurrence
// (valueActivated). Draws the histogram it is given, reads nothing else.
// UI thread only.

// own
#include "stats/bytehistogram.h"
#include "stats/rangestatistics.h"

// Qt
#include <QWidget>

class HistogramView : public QWidget {
    Q_OBJECT
public:
    explicit HistogramView(QWidget* parent = nullptr);

    void setHistogram(const ByteHistogram& histogram);
    const ByteHistogram& histogram() const { return m_histogram; }
    void setScale(BarScale scale);
    BarScale scale() const { return m_scale; }

    // The value whose bar covers x (-1 outside the bars), and the columns of
    // a value's bar (also for tests, which click where a user would).
    int valueAt(int x) const;
    QRect barRect(int value) const;

    QSize sizeHint() const override { return {520, 140}; }
    QSize minimumSizeHint() const override { return {256 + 2 * kMargin, 60}; }

signals:
    void valueHovered(int value);  // -1: the mouse left the bars
    void valueActivated(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static constexpr int kMargin = 4;
    // x where the bar of value starts (the bars share the width evenly).
    int barLeft(int value) const;

    ByteHistogram m_histogram;
    uint64_t m_max = 0;
    BarScale m_scale = BarScale::Linear;
    int m_hovered = -1;
};
