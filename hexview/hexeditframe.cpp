// own
#include "hexview/hexeditframe.h"
#include "core/hexeditmodel.h"
#include "hexview/documentsummarizer.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexruler.h"
#include "hexview/overviewstrip.h"

// Qt
#include <QApplication>
#include <QGridLayout>
#include <QScrollBar>

// standard
#include <algorithm>

// Builds the pane as a grid. The ruler sits over the view in column 0, and the horizontal bar sits
// under them in row 2. The vertical bar and the overview strip span rows 0 to 1 in columns 1 and
// 2. Focus given to the frame is passed to the view.
HexEditFrame::HexEditFrame(HexEditModel& model, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hexEditFrame"));
    m_view = new HexEditCtrl(model, this);
    m_ruler = new HexRuler(*m_view, this);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->setFixedWidth(kScrollBarSize);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_horizontal->setFixedHeight(kScrollBarSize);
    m_summarizer = new DocumentSummarizer(model, this);
    m_strip = new OverviewStrip(m_summarizer->summary(), this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_ruler, 0, 0);
    layout->addWidget(m_view, 1, 0);
    layout->addWidget(m_vertical, 0, 1, 2, 1);
    layout->addWidget(m_strip, 0, 2, 2, 1);
    layout->addWidget(m_horizontal, 2, 0);
    setFocusProxy(m_view);

    // The view reports two kinds of change: a new layout (font, width or size) resets the bar
    // ranges, and a scroll only moves the bar values and the strip.
    connect(m_view, &HexEditCtrl::layoutChanged, this, &HexEditFrame::updateRanges);
    connect(m_view, &HexEditCtrl::scrolled, this, &HexEditFrame::updatePositions);
    // m_syncing is set while the frame itself writes the bars, so those writes do not call back
    // into the view; only the user's moves scroll it.
    connect(m_vertical, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_syncing)
            m_view->scrollToLine(m_mapping.toLine(value));
    });
    connect(m_horizontal, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_syncing)
            m_view->setHorizontalChar(value);
    });
    connect(m_summarizer, &DocumentSummarizer::summaryChanged, m_strip, &OverviewStrip::summaryChanged);
    connect(m_strip, &OverviewStrip::scrollRequested, this, &HexEditFrame::overviewClicked);
    // Run last, once the strip and summarizer exist, so a new frame follows the settings already
    // chosen for all frames.
    applyOverviewSettings();
}

namespace {

// Shown and colouring, for every frame of the program; the commands that
// change them also store them.
bool g_overviewShown = true;
bool g_overviewByClass = false;

}  // namespace

bool HexEditFrame::overviewShown() { return g_overviewShown; }

bool HexEditFrame::overviewByClass() { return g_overviewByClass; }

// Stores the value, then finds every HexEditFrame among the application's widgets and reapplies
// it. A new frame picks it up in its constructor.
void HexEditFrame::setOverviewShown(bool shown)
{
    g_overviewShown = shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* frame = qobject_cast<HexEditFrame*>(widget))
            frame->applyOverviewSettings();
    }
}

void HexEditFrame::setOverviewByClass(bool byClass)
{
    g_overviewByClass = byClass;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* frame = qobject_cast<HexEditFrame*>(widget))
            frame->applyOverviewSettings();
    }
}

void HexEditFrame::applyOverviewSettings()
{
    m_strip->setVisible(g_overviewShown);
    m_strip->setColouring(g_overviewByClass ? OverviewStrip::Colouring::ByteClass : OverviewStrip::Colouring::Entropy);
    // Counting costs reading the document: only while a strip shows it.
    m_summarizer->setEnabled(g_overviewShown);
}

// The summarizer hears of the edit first. updatePositions then refreshes the strip's visible
// range, which on a disk follows the model's sector base.
void HexEditFrame::documentEdited(const EditNotice& notice)
{
    m_summarizer->documentEdited(notice);
    updatePositions();
}

// A click gives a byte offset in the document, or in the device for a disk.
void HexEditFrame::overviewClicked(int64_t offset)
{
    HexEditModel& model = m_view->model();
    if (model.isDisk()) {
        // The strip shows the whole device: a click goes to the sector there
        // (asking first about the shown sector's edits, as paging does).
        const int64_t sector = std::max<int64_t>(1, model.geometry().bytesPerSector);
        model.goToSector(offset / sector);
        return;
    }
    // The clicked offset in the middle of the window.
    const int bpl = std::max(1, m_view->geometry().bpl);
    const int64_t line = offset / bpl - m_view->visibleLines() / 2;
    m_view->scrollToLine(std::max<int64_t>(0, line));
}

// Example: 1000 total lines with 40 visible give maxLine 960, so the last scroll value shows the
// last line at the bottom.
void HexEditFrame::updateRanges()
{
    const ViewGeometry& g = m_view->geometry();
    const int lines = std::max(1, m_view->visibleLines());
    const int64_t total = g.totalLines(m_view->model().size());
    m_mapping.maxLine = std::max<int64_t>(0, total - lines);
    const int chars = g.visibleChars(m_view->width());
    // setRange can clamp the current value and emit valueChanged, so the guard is raised here too.
    m_syncing = true;
    m_vertical->setRange(0, m_mapping.maximum());
    // When the mapping is scaled, one page of lines is converted to bar steps and kept at least 1.
    m_vertical->setPageStep(m_mapping.scaled() ? std::max(1, m_mapping.toValue(lines)) : lines);
    // The horizontal bar counts characters: the line's total width less those that fit in the
    // view.
    m_horizontal->setRange(0, std::max(0, g.totalChars() - chars));
    m_horizontal->setPageStep(std::max(1, chars));
    m_syncing = false;
    m_ruler->update();
    updatePositions();
}

void HexEditFrame::updatePositions()
{
    m_syncing = true;
    m_vertical->setValue(m_mapping.toValue(m_view->topLine()));
    m_horizontal->setValue(m_view->horizontalChar());
    m_syncing = false;
    m_ruler->update();
    const int bpl = std::max(1, m_view->geometry().bpl);
    const int64_t top = m_view->topLine() * bpl;
    const HexEditModel& model = m_view->model();
    // On a disk the strip covers the whole device, so its frame marks the shown sector: from
    // sectorBase, with the model's size as its length.
    if (model.isDisk()) {
        // The strip is the device's: the frame is the shown sector.
        m_strip->setVisibleRange(model.sectorBase(), std::max<int64_t>(1, model.size()));
        m_summarizer->setFocusOffset(model.sectorBase());
        return;
    }
    // The product is formed in 64 bits, so many lines times a wide line cannot overflow int.
    m_strip->setVisibleRange(top, int64_t{std::max(1, m_view->visibleLines())} * bpl);
    m_summarizer->setFocusOffset(top);
}
