#pragma once
// StatisticsPanel: the statistics pane's content. For the front view's
// selection (two bytes or more), or its whole document without one, it shows
// the byte histogram (linear or logarithmic), the count and share of the
// value under the mouse, the entropy, and the entropy along the range with
// the selection's or caret's place marked. A double click on a bar asks for
// the next occurrence of its value from the caret (the find engine's find
// next, so F3 goes on); "复制表格" puts value, count and share of every byte
// value on the clipboard.
//
// A selection of one byte keeps the range shown: it is what a find of one
// value selects, and the place of that byte is marked on the plot instead.
// Ranges up to kDirectBytes are counted at once; longer ones on a
// StatisticsWorker, with the progress in the panel and the window free.
// Nothing is counted while the panel is hidden. UI thread only.

// own
#include "stats/rangestatistics.h"
#include "stats/statisticsworker.h"

// Qt
#include <QPointer>
#include <QWidget>

// standard
#include <cstdint>
#include <functional>

class EntropyPlot;
class HexEditCtrl;
class HistogramView;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

class StatisticsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t kDirectBytes = int64_t{4} << 20;
    using FindByte = std::function<void(HexEditCtrl* view, uint8_t value)>;

    explicit StatisticsPanel(QWidget* parent = nullptr);
    ~StatisticsPanel() override;

    // How a double click on a bar finds its value (the program's find next).
    void setFindByte(FindByte findByte) { m_findByte = std::move(findByte); }
    // The front view moved its caret, changed its selection or was edited.
    void viewChanged(HexEditCtrl* view);

    // What is shown (also for tests): the counted range and its figures.
    const RangeStatistics& statistics() const { return m_statistics; }
    bool isCounting() const { return m_counting; }
    HistogramView* histogramView() const { return m_histogram; }
    EntropyPlot* entropyPlot() const { return m_plot; }
    // The table as the clipboard receives it.
    QString tableText() const;
    void copyTable() const;

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Range {
        int64_t from = 0;
        int64_t to = 0;
        bool selection = false;
        bool operator==(const Range&) const = default;
    };
    // The range the view asks for now (see the class comment).
    Range wantedRange(HexEditCtrl& view) const;
    void recount();
    void counted(uint64_t generation, bool ok, RangeStatistics&& statistics);
    void pollProgress();
    void showStatistics();
    void showHovered(int value);
    void updateMark();
    void findValue(int value);

    HistogramView* m_histogram;
    EntropyPlot* m_plot;
    QLabel* m_rangeLabel;
    QLabel* m_entropyLabel;
    QLabel* m_hoverLabel;
    QCheckBox* m_logScale;
    QPushButton* m_copy;
    QTimer* m_recountTimer;
    QTimer* m_progressTimer;

    QPointer<HexEditCtrl> m_view;
    FindByte m_findByte;
    StatisticsWorker m_worker;
    RangeStatistics m_statistics;
    Range m_range;           // of m_statistics, or being counted
    uint64_t m_revision = 0;  // of the document when m_range was counted
    uint64_t m_generation = 0;
    bool m_counting = false;
    bool m_valid = false;     // m_statistics belongs to m_range and m_revision
};
