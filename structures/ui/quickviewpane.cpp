// own
#include "structures/ui/quickviewpane.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistpane.h"
#include "hexview/hexeditctrl.h"
#include "structures/quickview.h"
#include "structures/scalartype.h"
#include "structures/typeregistry.h"

// Qt
#include <QTreeWidget>

namespace {

constexpr int kDefaultBinaryGroups = 4;

}  // namespace

QuickViewPane::QuickViewPane()
    : QuickViewPane(makePaneTree("quickViewTree", {{tr("类型"), 120}, {tr("值"), 250}}), nullptr)
{
    m_tree->setEditableColumn(1);
}

QuickViewPane::QuickViewPane(CTreeListCtrl* tree, QObject* parent) : QObject(parent), m_tree(tree)
{
    buildRows();
    connect(m_tree, &CTreeListCtrl::leftButtonDown, this, [this](QTreeWidgetItem* item, const QPoint&) {
        rowClicked(item);
    });
    connect(m_tree, &CTreeListCtrl::leftDoubleClick, this, [this](QTreeWidgetItem* item, const QPoint&) {
        if (item != nullptr)
            m_tree->startEdit(item, 1);
    });
    connect(m_tree, &CTreeListCtrl::editCommitted, this, &QuickViewPane::editCommitted);
}

int QuickViewPane::paneId() const { return pane::QuickView; }

QWidget* QuickViewPane::widget() const { return m_tree; }

void QuickViewPane::caretBytesChanged(QWidget* view, const QByteArray& bytes)
{
    if (auto* hexView = qobject_cast<HexEditCtrl*>(view))
        refresh(hexView, bytes);
}

void QuickViewPane::buildRows()
{
    m_tree->deleteAllItems();
    const auto& types = sharedTypeRegistry().builtinTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        QTreeWidgetItem* item = m_tree->insertItem(QString::fromStdString(types[i]->name()));
        m_tree->setItemData(item, uint32_t(i + 1));
    }
    m_binaryRow = m_tree->insertItem(tr("二进制"));
    m_tree->setItemData(m_binaryRow, 0);
}

int QuickViewPane::rowLength(QTreeWidgetItem* item) const
{
    if (item == nullptr)
        return 0;
    if (item == m_binaryRow)
        return quickview::binaryGroups(m_tree->itemText(item, 1).toStdString());
    const auto& types = sharedTypeRegistry().builtinTypes();
    const uint32_t index = m_tree->itemData(item);
    return index >= 1 && index <= types.size() ? types[index - 1]->size() : 0;
}

void QuickViewPane::refresh(HexEditCtrl* view, const QByteArray& bytes)
{
    m_view = view;
    m_bytes = bytes;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const bool bigEndian = globalSettings().isBigEndian != 0;
    const std::vector<std::string> values = quickview::builtinValues(sharedTypeRegistry(), data, bytes.size(), bigEndian);
    m_tree->setRedraw(false);
    QTreeWidgetItem* item = m_tree->rootItem();
    for (std::size_t i = 0; i < values.size() && item != nullptr; ++i, item = m_tree->nextItem(item))
        m_tree->setItemText(item, 1, QString::fromStdString(values[i]));
    int groups = kDefaultBinaryGroups;
    if (QTreeWidgetItem* selected = m_tree->selectedItem()) {
        groups = rowLength(selected);
        if (selected != m_binaryRow && groups == 0)
            groups = kDefaultBinaryGroups;
    }
    m_tree->setItemText(m_binaryRow, 1, QString::fromStdString(quickview::binaryText(data, bytes.size(), groups)));
    m_tree->setRedraw(true);
}

void QuickViewPane::rowClicked(QTreeWidgetItem* item)
{
    const int length = rowLength(item);
    if (m_view && length > 0)
        m_view->selectFromCaret(length);
}

void QuickViewPane::editCommitted(QTreeWidgetItem* item, int column, const QString& text)
{
    if (!m_view || item == nullptr || column != 1)
        return;
    std::vector<uint8_t> bytes;
    if (item == m_binaryRow) {
        bytes = quickview::bytesFromBinaryText(text.toStdString());
    } else {
        const auto& types = sharedTypeRegistry().builtinTypes();
        const uint32_t index = m_tree->itemData(item);
        if (index < 1 || index > types.size())
            return;
        bytes = quickview::bytesFromTypeText(*types[index - 1], text.toStdString(), globalSettings().isBigEndian != 0);
    }
    if (!bytes.empty())
        m_view->writeBytes(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}
