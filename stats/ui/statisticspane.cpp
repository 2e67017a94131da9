// own
#include "stats/ui/statisticspane.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"

// Qt
#include <QMdiArea>
#include <QMdiSubWindow>

StatisticsPane::StatisticsPane(StatisticsPanel::FindByte findByte) : m_panel(new StatisticsPanel)
{
    // The panel calls this on a double click on a bar.
    m_panel->setFindByte(std::move(findByte));
}

int StatisticsPane::paneId() const { return pane::Statistics; }

int StatisticsPane::viewCommand() const { return cmd::PaneStatistics; }

void StatisticsPane::docked(QMdiArea* documents)
{
    // The window in front is followed from the start, before its caret moves.
    QObject::connect(documents, &QMdiArea::subWindowActivated, m_panel, [this](QMdiSubWindow* window) {
        // A null window (none activated) leaves the previous view followed. A window without a
        // HexEditCtrl gives null, which viewChanged ignores.
        if (window != nullptr)
            m_panel->viewChanged(window->findChild<HexEditCtrl*>());
    });
}

void StatisticsPane::caretBytesChanged(QWidget* view, const QByteArray&)
{
    // A view that is not a HexEditCtrl casts to null and is ignored; the bytes are not needed.
    m_panel->viewChanged(qobject_cast<HexEditCtrl*>(view));
}
