// The status bar of the main frame and the frame's side of the view reports.

// own
#include "core/viewgeometry.h"
#include "settings/globalsettings.h"
#include "app/frame/mainframe.h"
#include "resources/stringtable.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"

// Qt
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolButton>

// standard
#include <algorithm>
#include <cinttypes>

namespace {

// Indicator ids of panes 1 to 4, with their least widths in pixels.
constexpr int kIndicators[4] = {61474, 61475, 61476, 61477};
constexpr int kWidths[4] = {130, 200, 130, 60};

QString fromTable(const std::string& text) { return QString::fromStdString(text); }

// A pane's width: its least one, or wider where one of the texts it shows at
// their widest needs more (a longer language, a larger font).
int paneWidth(const QLabel* pane, int least, const QStringList& widestTexts)
{
    const QFontMetrics metrics(pane->font());
    int width = least;
    for (const QString& text : widestTexts)
        width = std::max(width, metrics.horizontalAdvance(text) + pane->contentsMargins().left()
                                    + pane->contentsMargins().right() + 2 * pane->frameWidth() + 4);
    return width;
}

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
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        bar->addPermanentWidget(label);
        m_statusPanes[i + 1] = label;
    }
    // The widest texts: a 16-digit offset, a 64-bit value, a size of 19 digits.
    const QString digits16 = QStringLiteral("0000000000000000");
    const QString digits19 = QStringLiteral("9223372036854775807");
    const QStringList widest[4] = {
        {offsetText(digits16)},
        {valueText(QStringLiteral("-") + digits19)},
        {sizeText(digits19)},
        {fromTable(loadString(msg::StatusOverwrite)), fromTable(loadString(msg::StatusInsert))},
    };
    for (int i = 0; i < 4; ++i)
        m_statusPanes[i + 1]->setFixedWidth(paneWidth(m_statusPanes[i + 1], kWidths[i], widest[i]));
    // A selection's start, end and length need more room than an offset: the
    // pane grows while one is shown and never shrinks below its width.
    const int offsetWidth = m_statusPanes[1]->width();
    m_statusPanes[1]->setMinimumWidth(offsetWidth);
    m_statusPanes[1]->setMaximumWidth(QWIDGETSIZE_MAX);
    addWritingToggle(bar);
    m_statusPanes[1]->setText(fromTable(formatStringId(msg::StatusOffset, int64_t(0))));
    m_statusPanes[2]->setText(fromTable(formatStringId(msg::StatusValue, int64_t(0))));
    m_statusPanes[3]->setText(fromTable(formatStringId(msg::StatusSize, int64_t(0))));
    m_statusPanes[4]->setText(fromTable(loadString(msg::StatusOverwrite)));
    // The active document's view reports its state when it is activated;
    // when none is left the panes show nothing. A null activation also comes
    // when the frame loses the focus: decided once a closing window has gone.
    if (m_mdiArea != nullptr) {
        connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
            if (window != nullptr)
                return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_mdiArea != nullptr && m_mdiArea->currentSubWindow() == nullptr)
                        clearDocumentStatus();
                },
                Qt::QueuedConnection);
        });
    }
    return true;
}

// A document that opened read-only (a disk, a partition, a file opened
// read-only) shows the Allow Writing command as a toggle; other documents
// have nothing to switch, and the toggle is hidden.
void CMainFrame::addWritingToggle(QStatusBar* bar)
{
    QAction* command = m_commands->add(cmd::AllowWriting, {}, true);
    auto* toggle = new QToolButton(bar);
    toggle->setObjectName(QStringLiteral("writingToggle"));
    toggle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toggle->setAutoRaise(true);
    toggle->setDefaultAction(command);
    toggle->setVisible(false);
    connect(command, &QAction::changed, toggle, [toggle, command] { toggle->setVisible(command->isEnabled()); });
    bar->addPermanentWidget(toggle);
}

QLabel* CMainFrame::statusPane(int index) const
{
    return index >= 1 && index <= 4 ? m_statusPanes[index] : nullptr;
}

void CMainFrame::showCaretOffset(int64_t offset)
{
    m_statusCaret = offset;
    const bool hex = globalSettings().isOffsetInHex != 0;
    // "偏移量: %08I64X", with as many digits as the document's offsets need.
    const int digits = ViewGeometry::offsetDigits(8, m_statusSize - 1, true);
    auto number = [hex, digits](int64_t value) {
        return hex ? fromTable(ViewGeometry::offsetText(value, digits, true)) : QString::number(value);
    };
    if (m_statusSelectionLength > 0) {
        const int64_t start = m_statusSelectionStart;
        const int64_t length = m_statusSelectionLength;
        const QString lengthText = hex ? QString::number(length, 16).toUpper() : QString::number(length);
        m_statusPanes[1]->setText(selectionText(number(start), number(start + length - 1), lengthText));
        return;
    }
    m_statusPanes[1]->setText(offsetText(number(offset)));
}

void CMainFrame::showSelection(int64_t start, int64_t length)
{
    m_statusSelectionStart = start;
    m_statusSelectionLength = std::max<int64_t>(length, 0);
}

void CMainFrame::showDocumentSize(int64_t size)
{
    const bool widthChanges = globalSettings().isOffsetInHex != 0 && m_statusCaret >= 0
                              && ViewGeometry::offsetDigits(8, size - 1, true)
                                     != ViewGeometry::offsetDigits(8, m_statusSize - 1, true);
    m_statusSize = size;
    m_statusPanes[3]->setText(sizeText(QString::number(size)));
    if (widthChanges)
        showCaretOffset(m_statusCaret);
}

void CMainFrame::clearDocumentStatus()
{
    m_statusCaret = -1;
    m_statusSize = 0;
    m_statusSelectionStart = 0;
    m_statusSelectionLength = 0;
    for (int i = 1; i <= 4; ++i)
        m_statusPanes[i]->clear();
}

void CMainFrame::showCaretValue(const QString& value)
{
    m_statusPanes[2]->setText(valueText(value));
}

QString CMainFrame::offsetText(const QString& number) { return tr("偏移量: %1").arg(number); }

QString CMainFrame::selectionText(const QString& start, const QString& end, const QString& length)
{
    return tr("选定: %1 - %2, 长度 %3").arg(start, end, length);
}

QString CMainFrame::valueText(const QString& value) { return tr("值：   %1").arg(value); }

QString CMainFrame::sizeText(const QString& bytes) { return tr("%1 字节").arg(bytes); }

void CMainFrame::showInsertMode(bool insert)
{
    m_statusPanes[4]->setText(fromTable(loadString(insert ? msg::StatusInsert : msg::StatusOverwrite)));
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
    for (const auto& entry : m_contents)
        entry->offsetRadixChanged();
}
