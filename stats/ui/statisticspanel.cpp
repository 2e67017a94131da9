// own
#include "stats/ui/statisticspanel.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "stats/ui/entropyplot.h"
#include "stats/ui/histogramview.h"

// Qt
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// standard
#include <memory>
#include <utility>

namespace {

// Steps of the entropy plot: about one per pixel column of a wide pane.
constexpr int kPlotSteps = RangeStatistics::kMaxSteps;

// Digits are grouped by the current locale.
QString byteCount(int64_t bytes) { return QLocale().toString(static_cast<qlonglong>(bytes)); }

}  // namespace

// Children are made without a parent; the layouts below reparent them to the panel. The timers are
// parented to this directly.
StatisticsPanel::StatisticsPanel(QWidget* parent)
    : QWidget(parent), m_histogram(new HistogramView), m_plot(new EntropyPlot), m_rangeLabel(new QLabel),
      m_entropyLabel(new QLabel), m_hoverLabel(new QLabel), m_logScale(new QCheckBox(tr("对数刻度(&L)"))),
      m_copy(new QPushButton(tr("复制表格(&C)"))), m_recountTimer(new QTimer(this)), m_progressTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("statisticsPanel"));
    m_rangeLabel->setObjectName(QStringLiteral("statisticsRange"));
    m_entropyLabel->setObjectName(QStringLiteral("statisticsEntropy"));
    m_hoverLabel->setObjectName(QStringLiteral("statisticsHover"));
    m_logScale->setObjectName(QStringLiteral("statisticsLogScale"));
    m_copy->setObjectName(QStringLiteral("statisticsCopy"));

    auto* figures = new QHBoxLayout;
    figures->addWidget(m_rangeLabel);
    figures->addWidget(m_entropyLabel);
    figures->addWidget(m_hoverLabel, 1);
    figures->addWidget(m_logScale);
    figures->addWidget(m_copy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(figures);
    layout->addWidget(m_histogram, 3);
    layout->addWidget(m_plot, 2);

    // Caret moves come in bursts (a held key, a drag): one count after them.
    m_recountTimer->setSingleShot(true);
    // Each change restarts this single shot, so a count runs 150 ms after the last change of a
    // burst.
    m_recountTimer->setInterval(150);
    connect(m_recountTimer, &QTimer::timeout, this, &StatisticsPanel::recount);
    // While a background count runs, its progress is shown every 100 ms.
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, &StatisticsPanel::pollProgress);

    connect(m_logScale, &QCheckBox::toggled, this,
            [this](bool on) { m_histogram->setScale(on ? BarScale::Logarithmic : BarScale::Linear); });
    connect(m_copy, &QPushButton::clicked, this, &StatisticsPanel::copyTable);
    connect(m_histogram, &HistogramView::valueHovered, this, &StatisticsPanel::showHovered);
    connect(m_histogram, &HistogramView::valueActivated, this, &StatisticsPanel::findValue);
    // Sets the initial labels: an empty range of 0 bytes, no entropy, copying disabled.
    showStatistics();
}

// Joins any count before members and child widgets are destroyed.
StatisticsPanel::~StatisticsPanel() { m_worker.stop(); }

StatisticsPanel::Range StatisticsPanel::wantedRange(HexEditCtrl& view) const
{
    const HexEditModel& model = view.model();
    const int64_t size = model.size();
    const int64_t length = model.selectionLength();
    // Example: a selection of 3 bytes at 100 gives {100, 103, true}. A selection of 1 byte keeps
    // the last range only if it still fits the document and is not empty. Otherwise, and with no
    // selection, the whole document is taken.
    if (length >= 2)
        return {model.selectionStart(), model.selectionStart() + length, true};
    if (length == 1 && m_range.to <= size && m_range.to > m_range.from)
        return m_range;
    return {0, size, false};
}

void StatisticsPanel::viewChanged(HexEditCtrl* view)
{
    if (view == nullptr)
        return;
    // A new view cancels the old count and invalidates the result, so whatever range it asks for
    // is counted again.
    if (view != m_view) {
        m_worker.stop();
        m_counting = false;
        m_valid = false;
        m_view = view;
    }
    updateMark();
    const Range wanted = wantedRange(*view);
    // Nothing is recounted when the same range at the same revision is already shown or being
    // counted. A caret move without a selection therefore only moves the mark.
    if (m_valid && wanted == m_range && view->model().revision() == m_revision)
        return;
    if (m_counting && wanted == m_range && view->model().revision() == m_revision)
        return;
    m_recountTimer->start();
}

void StatisticsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Counts skipped while hidden happen once the panel is shown.
    if (m_view != nullptr && !m_valid)
        m_recountTimer->start();
}

void StatisticsPanel::recount()
{
    // Stays uncounted while hidden; showEvent starts the timer again.
    if (m_view == nullptr || !isVisible())
        return;
    HexEditModel& model = m_view->model();
    m_range = wantedRange(*m_view);
    m_revision = model.revision();
    m_valid = false;
    // Each count gets a new generation, and counted() drops results of any older one.
    const uint64_t generation = ++m_generation;
    // kDirectBytes is 4 MiB (4 << 20 = 4194304 bytes). A range of that length or less is counted
    // here on the interface thread.
    if (m_range.to - m_range.from <= kDirectBytes) {
        // Short enough to count at once (a few milliseconds).
        m_worker.stop();
        m_counting = false;
        RangeStatistics statistics;
        const ReadBytes read = [&model](uint8_t* dest, int64_t count, int64_t offset) {
            return model.readRange(dest, count, offset);
        };
        // No FindRun is passed, so every byte is read through the model.
        const bool ok = countRangeStatistics(read, {}, m_range.from, m_range.to, kPlotSteps, statistics);
        counted(generation, ok, std::move(statistics));
        return;
    }
    m_counting = true;
    // The queued call checks self again on the interface thread, since the panel may be gone
    // between queueing and delivery.
    QPointer<StatisticsPanel> self(this);
    m_worker.start(model, m_range.from, m_range.to, kPlotSteps,
                   [self, generation](bool ok, RangeStatistics&& statistics) {
                       // On the worker's thread: the result goes to the interface thread.
                       auto result = std::make_shared<RangeStatistics>(std::move(statistics));
                       StatisticsPanel* target = self.data();
                       if (target == nullptr)
                           return;
                       QMetaObject::invokeMethod(
                           target,
                           [self, generation, ok, result] {
                               if (self)
                                   self->counted(generation, ok, std::move(*result));
                           },
                           Qt::QueuedConnection);
                   });
    m_progressTimer->start();
    showStatistics();
}

void StatisticsPanel::counted(uint64_t generation, bool ok, RangeStatistics&& statistics)
{
    if (generation != m_generation)
        return;  // overtaken by a newer count
    // Also harmless on the direct path, where no thread runs.
    m_worker.stop();  // joins the thread, which has finished
    m_counting = false;
    m_progressTimer->stop();
    if (ok) {
        m_statistics = std::move(statistics);
        m_valid = true;
    } else {
        m_statistics = RangeStatistics{};
        m_statistics.from = m_range.from;
        m_statistics.to = m_range.from;
    }
    m_histogram->setHistogram(m_statistics.histogram);
    m_plot->setStatistics(m_statistics);
    showStatistics();
    // Comes after showStatistics, which clears this label while m_valid is false.
    if (!ok)
        m_entropyLabel->setText(tr("无法读取文档."));
}

void StatisticsPanel::pollProgress()
{
    if (!m_counting) {
        m_progressTimer->stop();
        return;
    }
    // counted() clears m_counting before it joins. So reaching here means the thread was joined by
    // a stop() from elsewhere.
    if (!m_worker.busy()) {
        // The document changed under the count (the model stopped it): once
        // the change is over, count again.
        m_counting = false;
        m_progressTimer->stop();
        m_recountTimer->start();
        return;
    }
    showStatistics();
}

void StatisticsPanel::showStatistics()
{
    const int64_t length = m_range.to - m_range.from;
    m_rangeLabel->setText(m_range.selection ? tr("选定内容: %1 字节").arg(byteCount(length))
                                            : tr("整个文档: %1 字节").arg(byteCount(length)));
    if (m_counting) {
        // Example: length 10,000,000 with 2,500,000 counted gives 25%.
        const int percent = length > 0 ? static_cast<int>(100 * m_worker.progress() / length) : 0;
        m_entropyLabel->setText(tr("正在统计... %1%").arg(percent));
    } else if (m_valid) {
        // The entropy is shown with four decimals.
        m_entropyLabel->setText(tr("熵: %1 位/字节").arg(m_statistics.histogram.entropy(), 0, 'f', 4));
    } else {
        m_entropyLabel->clear();
    }
    m_copy->setEnabled(m_valid);
}

void StatisticsPanel::showHovered(int value)
{
    // Nothing to show when the mouse is outside the bars or no valid count exists.
    if (value < 0 || !m_valid) {
        m_hoverLabel->clear();
        return;
    }
    const uint64_t count = m_statistics.histogram.count(value);
    const uint64_t total = m_statistics.histogram.total();
    const double percent = total == 0 ? 0.0 : 100.0 * static_cast<double>(count) / static_cast<double>(total);
    // The value is two upper-case hex digits, e.g. 10 gives 0A. toUpper runs before the count and
    // share are inserted. Example: 50 of 200 bytes gives 25.0000%.
    m_hoverLabel->setText(tr("%1: %2 次 (%3%)")
                              .arg(value, 2, 16, QLatin1Char('0'))
                              .toUpper()
                              .arg(byteCount(static_cast<int64_t>(count)))
                              .arg(percent, 0, 'f', 4));
}

void StatisticsPanel::updateMark()
{
    if (m_view == nullptr)
        return;
    HexEditModel& model = m_view->model();
    // A selection is marked from start to end; without one, only the caret (from == to).
    if (model.hasSelection())
        m_plot->setMark(model.selectionStart(), model.selectionStart() + model.selectionLength());
    else
        m_plot->setMark(model.caret(), model.caret());
}

void StatisticsPanel::findValue(int value)
{
    if (m_view != nullptr && m_findByte)
        m_findByte(m_view, static_cast<uint8_t>(value));
}

QString StatisticsPanel::tableText() const
{
    // Empty when no valid count is shown.
    return m_valid ? QString::fromStdString(histogramTableText(m_statistics.histogram)) : QString();
}

void StatisticsPanel::copyTable() const
{
    if (m_valid)
        QApplication::clipboard()->setText(tableText());
}

void StatisticsPanel::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("复制表格(&C)"));
    copy->setEnabled(m_valid);
    QAction* logarithmic = menu.addAction(tr("对数刻度(&L)"));
    logarithmic->setCheckable(true);
    // The action mirrors the check box. Toggling the box fires toggled, which sets the histogram's
    // scale, so menu and box stay in step.
    logarithmic->setChecked(m_logScale->isChecked());
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy)
        copyTable();
    else if (chosen == logarithmic)
        m_logScale->setChecked(!m_logScale->isChecked());
}
