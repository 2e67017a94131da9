#pragma once
// StatisticsPane: the docking pane "字节统计" — the byte histogram, entropy
// and entropy plot of the front view's selection or document
// (StatisticsPanel). Shown and hidden from the View menu by its own
// command. UI thread only.

// own
#include "stats/ui/statisticspanel.h"
#include "widgets/pane.h"

class StatisticsPane : public Pane {
public:
    // findByte: how a double click on a bar finds its value from the caret.
    explicit StatisticsPane(StatisticsPanel::FindByte findByte);

    int paneId() const override;
    int viewCommand() const override;
    QWidget* widget() const override { return m_panel; }
    StatisticsPanel* panel() const { return m_panel; }
    void docked(QMdiArea* documents) override;
    void caretBytesChanged(QWidget* view, const QByteArray& bytes) override;

private:
    StatisticsPanel* m_panel;
};
