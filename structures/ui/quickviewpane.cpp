// own
#include "structures/ui/quickviewpane.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistpane.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "structures/inspectorrows.h"
#include "structures/quickview.h"
#include "structures/scalartype.h"
#include "structures/typeregistry.h"

// Qt
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The group count passed to binaryText when no row is selected, or when a selected row other than
// the binary row has no length.
constexpr int kDefaultBinaryGroups = 4;
// Item data of the inspector's rows: this plus the row's index.
constexpr uint32_t kInspectorRowBase = 1000;

// Display names of the inspector rows. The empty string is only reached by a value outside the
// enum.
QString inspectorRowName(inspector::Row row)
{
    switch (row) {
    case inspector::Row::Utf8Character: return QuickViewPane::tr("UTF-8 字符");
    case inspector::Row::Utf16Character: return QuickViewPane::tr("UTF-16 字符");
    case inspector::Row::Guid: return QStringLiteral("GUID");
    case inspector::Row::ByteBits: return QuickViewPane::tr("字节的二进制");
    case inspector::Row::DosDateTime: return QuickViewPane::tr("DOS 日期时间");
    case inspector::Row::UnixTime32: return QuickViewPane::tr("Unix 时间 (32 位)");
    case inspector::Row::UnixTime64: return QuickViewPane::tr("Unix 时间 (64 位)");
    }
    return QString();
}

// Read on every use rather than cached, because the Options menu and this pane's radios both write
// the same setting.
bool isBigEndian() { return globalSettings().isBigEndian != 0; }

}  // namespace

// The default pane is a two-column tree in which only the value column (1) can be edited.
QuickViewPane::QuickViewPane()
    : QuickViewPane(makePaneTree("quickViewTree", {{tr("类型"), 120}, {tr("值"), 250}}), nullptr)
{
    m_tree->setEditableColumn(1);
}

QuickViewPane::QuickViewPane(CTreeListCtrl* tree, QObject* parent) : QObject(parent), m_tree(tree)
{
    buildByteOrderBar();
    buildRows();
    // A click selects, from the caret, as many bytes as the row's value spans.
    connect(m_tree, &CTreeListCtrl::leftButtonDown, this, [this](QTreeWidgetItem* item, const QPoint&) {
        rowClicked(item);
    });
    // A double click opens the value column for editing; editCommitted then writes the typed value
    // into the document.
    connect(m_tree, &CTreeListCtrl::leftDoubleClick, this, [this](QTreeWidgetItem* item, const QPoint&) {
        if (item != nullptr)
            m_tree->startEdit(item, 1);
    });
    connect(m_tree, &CTreeListCtrl::editCommitted, this, &QuickViewPane::editCommitted);
}

int QuickViewPane::paneId() const { return pane::QuickView; }

QWidget* QuickViewPane::widget() const { return m_tree; }

// Only hex views are shown. Bytes from any other widget are ignored, and the rows keep their
// previous values.
void QuickViewPane::caretBytesChanged(QWidget* view, const QByteArray& bytes)
{
    if (auto* hexView = qobject_cast<HexEditCtrl*>(view))
        refresh(hexView, bytes);
}

// The byte order sits above the rows, inside the tree's frame, so that the
// pane stays one control.
void QuickViewPane::buildByteOrderBar()
{
    // Without a vertical layout in the tree there is nowhere to put the bar. m_big and m_little
    // then stay null, which refreshValues checks before using them.
    auto* layout = qobject_cast<QVBoxLayout*>(m_tree->layout());
    if (layout == nullptr)
        return;
    auto* bar = new QWidget(m_tree);
    bar->setObjectName(QStringLiteral("quickViewByteOrder"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(tr("字节顺序:"), bar));
    m_little = new QRadioButton(tr("小字节序"), bar);
    m_little->setObjectName(QStringLiteral("quickViewLittleEndian"));
    m_big = new QRadioButton(tr("大字节序"), bar);
    m_big->setObjectName(QStringLiteral("quickViewBigEndian"));
    auto* group = new QButtonGroup(bar);
    group->addButton(m_little);
    group->addButton(m_big);
    row->addWidget(m_little);
    row->addWidget(m_big);
    row->addStretch(1);
    (isBigEndian() ? m_big : m_little)->setChecked(true);
    // Only m_big's toggled signal is connected: in the exclusive group every switch toggles it on
    // or off, so one handler sees both choices. The initial check above happens before this
    // connection, so it writes nothing back.
    connect(m_big, &QRadioButton::toggled, this, [this](bool checked) { byteOrderChosen(checked); });
    layout->insertWidget(0, bar);
}

// Item data tells each row's source apart: i + 1 for builtin type i, 1000 + i for inspector row i,
// and 0 for the binary row. For example, the third builtin type gets 3 and the first inspector row
// gets 1000. The rows are built in the same order that refreshValues walks them.
void QuickViewPane::buildRows()
{
    m_tree->deleteAllItems();
    const auto& types = sharedTypeRegistry().builtinTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        QTreeWidgetItem* item = m_tree->insertItem(QString::fromStdString(types[i]->name()));
        m_tree->setItemData(item, uint32_t(i + 1));
    }
    const auto& rows = inspector::rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = m_tree->insertItem(inspectorRowName(rows[i]));
        m_tree->setItemData(item, kInspectorRowBase + uint32_t(i));
    }
    m_binaryRow = m_tree->insertItem(tr("二进制"));
    m_tree->setItemData(m_binaryRow, 0);
}

// Returns the bytes a row's value covers: binaryGroups of the shown text for the binary row, the
// inspector's own size for inspector rows (which may depend on the bytes and the byte order), the
// type size for builtins, and 0 for anything unknown.
int QuickViewPane::rowLength(QTreeWidgetItem* item) const
{
    if (item == nullptr)
        return 0;
    if (item == m_binaryRow)
        return quickview::binaryGroups(m_tree->itemText(item, 1).toStdString());
    const uint32_t index = m_tree->itemData(item);
    if (index >= kInspectorRowBase && index - kInspectorRowBase < inspector::rows().size()) {
        const auto* data = reinterpret_cast<const uint8_t*>(m_bytes.constData());
        return inspector::valueSize(inspector::rows()[index - kInspectorRowBase], data, m_bytes.size(), isBigEndian());
    }
    const auto& types = sharedTypeRegistry().builtinTypes();
    return index >= 1 && index <= types.size() ? types[index - 1]->size() : 0;
}

void QuickViewPane::refresh(HexEditCtrl* view, const QByteArray& bytes)
{
    // The view and bytes are stored so that a byte-order change or a refused edit can refresh
    // without new bytes.
    m_view = view;
    m_bytes = bytes;
    refreshValues();
}

void QuickViewPane::refreshValues()
{
    const auto* data = reinterpret_cast<const uint8_t*>(m_bytes.constData());
    const int64_t count = m_bytes.size();
    const bool bigEndian = isBigEndian();
    // The Options menu changes the same setting: the radios follow it.
    if (m_big != nullptr && m_big->isChecked() != bigEndian) {
        // Signals are blocked so that following the setting does not run byteOrderChosen and write
        // the same value back.
        QSignalBlocker blockBig(m_big);
        QSignalBlocker blockLittle(m_little);
        (bigEndian ? m_big : m_little)->setChecked(true);
    }
    // The values come in builtinTypes order, matching the first rows; the loop stops at whichever
    // runs out first.
    const std::vector<std::string> values = quickview::builtinValues(sharedTypeRegistry(), data, count, bigEndian);
    const auto& types = sharedTypeRegistry().builtinTypes();
    m_tree->setRedraw(false);
    QTreeWidgetItem* item = m_tree->rootItem();
    // item walks the rows in build order. When values has one entry per builtin row, the loop ends
    // on the first inspector row, where the next loop carries on.
    for (std::size_t i = 0; i < values.size() && item != nullptr; ++i, item = m_tree->nextItem(item)) {
        std::string value = values[i];
        // Sixteen bytes that are no date would show as an impossible one.
        if (types[i]->name() == "SYSTEMTIME" && count >= types[i]->size()
            && !inspector::isValidSystemTime(data, bigEndian))
            value = inspector::kNoValue;
        m_tree->setItemText(item, 1, QString::fromStdString(value));
    }
    for (inspector::Row row : inspector::rows()) {
        if (item == nullptr)
            break;
        m_tree->setItemText(item, 1, QString::fromStdString(inspector::format(row, data, count, bigEndian)));
        item = m_tree->nextItem(item);
    }
    // The binary groups follow the selected row, so a 2-byte type gives 2. The binary row keeps
    // its own count even when it is 0, while other rows with no length fall back to the default.
    int groups = kDefaultBinaryGroups;
    if (QTreeWidgetItem* selected = m_tree->selectedItem()) {
        groups = rowLength(selected);
        if (selected != m_binaryRow && groups == 0)
            groups = kDefaultBinaryGroups;
    }
    m_tree->setItemText(m_binaryRow, 1, QString::fromStdString(quickview::binaryText(data, count, groups)));
    m_tree->setRedraw(true);
}

void QuickViewPane::byteOrderChosen(bool bigEndian)
{
    globalSettings().isBigEndian = bigEndian ? 1 : 0;
    // The view sends its bytes again: the status bar, this pane and the
    // structure pane show them in the new order, as after the Options menu.
    if (m_view)
        m_view->sendStatus();
    // Values are redrawn from the stored bytes, so the pane reorders them even when no view has
    // been seen yet.
    refreshValues();
}

// Nothing is selected for a row of length 0 or before any hex view has been seen.
void QuickViewPane::rowClicked(QTreeWidgetItem* item)
{
    const int length = rowLength(item);
    if (m_view && length > 0)
        m_view->selectFromCaret(length);
}

// Turns the typed text into the bytes to write, according to the row's kind; false refuses the
// edit. The binary row accepts only 0, 1 and blanks, and the text must give at least one byte.
bool QuickViewPane::bytesOfEdit(QTreeWidgetItem* item, const QString& text, std::vector<uint8_t>& bytes) const
{
    const std::string typed = text.toStdString();
    if (item == m_binaryRow) {
        // Groups of bits and the blanks between them, nothing else.
        if (text.trimmed().isEmpty() || typed.find_first_not_of("01 ") != std::string::npos)
            return false;
        bytes = quickview::bytesFromBinaryText(typed);
        return !bytes.empty();
    }
    const uint32_t index = m_tree->itemData(item);
    if (index >= kInspectorRowBase && index - kInspectorRowBase < inspector::rows().size())
        return inspector::parse(inspector::rows()[index - kInspectorRowBase], typed, isBigEndian(), bytes);
    const auto& types = sharedTypeRegistry().builtinTypes();
    // Data 0 on a row that is not the binary row, or an index past the builtin types, is refused.
    if (index < 1 || index > types.size())
        return false;
    return inspector::parseTypeValue(*types[index - 1], typed, isBigEndian(), bytes);
}

void QuickViewPane::editCommitted(QTreeWidgetItem* item, int column, const QString& text)
{
    if (!m_view || item == nullptr || column != 1)
        return;
    const std::string rowName = m_tree->itemText(item, 0).toStdString();
    // A read-only document is refused before any parsing, and refreshValues puts back the value
    // the user typed over.
    if (m_view->model().readOnly()) {
        ShowMessage(msg::InspectorReadOnly, MessageWarning);
        refreshValues();
        return;
    }
    std::vector<uint8_t> bytes;
    if (!bytesOfEdit(item, text, bytes)) {
        ShowMessage(formatStringId(msg::InspectorValueRefused, text.toStdString().c_str(), rowName.c_str()),
                    MessageWarning);
        refreshValues();
        return;
    }
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // The result of overwriteAtCaret picks the outcome. Only a successful write resends the
    // status, so the other panes see the new bytes.
    switch (m_view->overwriteAtCaret(data)) {
    case HexEditCtrl::ValueWrite::Written:
        m_view->sendStatus();
        break;
    case HexEditCtrl::ValueWrite::ReadOnly:
        ShowMessage(msg::InspectorReadOnly, MessageWarning);
        break;
    case HexEditCtrl::ValueWrite::PastEnd: {
        HexEditModel& model = m_view->model();
        // Room is counted from the selection start when there is a selection, otherwise from the
        // caret. For example, a 100-byte document with the caret at 98 and a 4-byte value reports
        // 2 bytes against 4.
        const int64_t at = model.hasSelection() ? model.selectionStart() : model.caret();
        ShowMessage(formatStringId(msg::InspectorValuePastEnd, model.size() - at, rowName.c_str(), int(bytes.size())),
                    MessageWarning);
        break;
    }
    }
    // Every outcome ends with a refresh, so the row shows what the document now holds rather than
    // the typed text.
    refreshValues();
}
