#pragma once
// EntropyPlot: the entropy of a range along its length (0 to 8 bits per
// byte, one step of the count per column group), with the place of the
// selection or caret marked where it lies inside the range. Draws what it
// is given. UI thread only.

// own
#include "stats/rangestatistics.h"

// Qt
#include <QWidget>

// standard
#include <cstdint>
#include <vector>

class EntropyPlot : public QWidget {
    Q_OBJECT
public:
    explicit EntropyPlot(QWidget* parent = nullptr);

    void setStatistics(const RangeStatistics& statistics);
    // The bytes from..to-1 to mark (to == from: the caret alone).
    void setMark(int64_t from, int64_t to);
    // The x of a document offset inside the plotted range (-1 outside).
    int xOf(int64_t offset) const;

    QSize sizeHint() const override { return {520, 80}; }
    QSize minimumSizeHint() const override { return {100, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kMargin = 4;

    int64_t m_from = 0;
    int64_t m_to = 0;
    std::vector<double> m_entropy;  // per step
    int64_t m_markFrom = -1;
    int64_t m_markTo = -1;
};
