// The status bar of the main frame and the frame's side of the view reports.

// own
#include "frame/globalsettings.h"
#include "frame/ui/mainframe.h"
#include "resources/stringtable.h"

// Qt
#include <QLabel>
#include <QStatusBar>

// standard
#include <cinttypes>

namespace {

// Indicator ids of panes 1 to 4, with their widths in pixels.
constexpr int kIndicators[4] = {61474, 61475, 61476, 61477};
constexpr int kWidths[4] = {130, 200, 130, 60};

QString fromTable(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

bool CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    if (!bar)
        return false;
    bar->setObjectName(QStringLiteral("statusBar"));
    // Pane 0 is the bar's own message area: menu and command prompts.
    m_statusPanes[0] = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("indicator%1").arg(kIndicators[i]));
        label->setFixedWidth(kWidths[i]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        bar->addPermanentWidget(label);
        m_statusPanes[i + 1] = label;
    }
    m_statusPanes[1]->setText(fromTable(formatStringId(61469, int64_t(0))));
    m_statusPanes[2]->setText(fromTable(formatStringId(61470, int64_t(0))));
    m_statusPanes[3]->setText(fromTable(formatStringId(61471, int64_t(0))));
    m_statusPanes[4]->setText(fromTable(loadString(61472)));
    return true;
}

QLabel* CMainFrame::statusPane(int index) const
{
    return index >= 1 && index <= 4 ? m_statusPanes[index] : nullptr;
}

void CMainFrame::showCaretOffset(int64_t offset)
{
    std::string text = globalSettings().isOffsetInHex != 0 ? formatString("偏移量: %08I64X", offset)
                                                    : formatString("偏移量: %I64d", offset);
    m_statusPanes[1]->setText(fromTable(text));
}

void CMainFrame::showDocumentSize(int64_t size)
{
    m_statusPanes[3]->setText(fromTable(formatString("%I64d 字节", size)));
}

void CMainFrame::showCaretValue(const QString& valueText)
{
    m_statusPanes[2]->setText(QStringLiteral("值：   ") + valueText);
}

void CMainFrame::showInsertMode(bool insert)
{
    m_statusPanes[4]->setText(fromTable(loadString(insert ? 61473 : 61472)));
}

void CMainFrame::registerComparePeer(QWidget* view)
{
    if (!m_compareSlots[0]) {
        m_compareSlots[0] = view;
        return;
    }
    QWidget* first = m_compareSlots[0];
    m_compareSlots[1] = view;
    m_compareSlots[0] = nullptr;
    m_compareSlots[1] = nullptr;
    // Posted, as the two views are still being set up by their caller. The
    // receivers link the two views and end the comparison's start state.
    QMetaObject::invokeMethod(
        this, [this, first = QPointer<QWidget>(first), second = QPointer<QWidget>(view)] {
            if (first && second)
                emit comparePeersPaired(first, second);
        },
        Qt::QueuedConnection);
}

void CMainFrame::compareFiles(const QString& first, const QString& second)
{
    emit compareFilesRequested(first, second);
}

void CMainFrame::offsetRadixChanged()
{
    emit offsetRadixReformat();
}
