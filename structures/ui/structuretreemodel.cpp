// own
#include "structures/ui/structuretreemodel.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/stringtable.h"
#include "settings/globalsettings.h"
#include "structures/typenode.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>
#include <limits>

namespace {

// The ceiling absoluteOffset clamps to, so a view position near the top of the int64 range plus a
// row offset cannot overflow.
constexpr int64_t kLargestOffset = std::numeric_limits<int64_t>::max();

}  // namespace

StructureTreeModel::StructureTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// The reset brackets the build so attached views drop every index first; their internal pointers
// name nodes of the tree being replaced.
void StructureTreeModel::rebuild(const TypeRegistry& registry)
{
    beginResetModel();
    m_tree.build(registry);
    endResetModel();
}

// Clearing inside a reset leaves no view holding an index into nodes that refer to definitions
// about to change.
void StructureTreeModel::detach()
{
    beginResetModel();
    m_tree.clear();
    endResetModel();
}

void StructureTreeModel::setView(HexEditCtrl* view)
{
    // The same view again keeps its connection; a different one first cuts every connection from
    // the old view to this model, so the old view's later destruction no longer refreshes these
    // rows.
    if (view == m_view)
        return;
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    // m_view is a QPointer and reads null once the view is deleted; valueText and offsetText then
    // show nothing.
    m_view = view;
    // Without its document the rows show no values.
    if (view != nullptr)
        connect(view, &QObject::destroyed, this, &StructureTreeModel::refreshValues);
}

HexEditCtrl* StructureTreeModel::view() const { return m_view; }

void StructureTreeModel::refreshValues()
{
    // Dropping the window makes the next read go to the document, which may have changed along
    // with the position.
    m_windowStart = -1;
    m_position = 0;
    if (m_view) {
        HexEditModel& document = m_view->model();
        // With a selection the rows are laid from its start, otherwise from the caret; without a
        // view the position stays 0.
        m_position = document.hasSelection() ? document.selectionStart() : document.caret();
    }
    // Values and offsets of every row a view may show: the roots, and the
    // children of every row that has a node (a view made it to show them).
    if (m_tree.rootCount() > 0)
        emit dataChanged(index(0, ValueColumn), index(m_tree.rootCount() - 1, OffsetColumn));
    // Only nodes already made are visited, so subtrees never opened cost nothing here. The Name
    // column is left out because labels do not depend on the position.
    m_tree.visitNodes([this](StructureTreeNode& node) {
        const int count = node.childCount();
        if (count > 0)
            emit dataChanged(createIndex(0, ValueColumn, &node), createIndex(count - 1, OffsetColumn, &node));
    });
}

StructureTreeNode* StructureTreeModel::nodeOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    // The internal pointer is the parent's node: null marks a root row, found in the tree by its
    // row number; otherwise the parent node hands out the child node for that row.
    auto* parentNode = static_cast<StructureTreeNode*>(index.internalPointer());
    return parentNode == nullptr ? m_tree.root(index.row()) : parentNode->child(index.row());
}

StructureRow StructureTreeModel::describe(const QModelIndex& index, bool withLabel) const
{
    if (!index.isValid())
        return StructureRow();
    auto* parentNode = static_cast<StructureTreeNode*>(index.internalPointer());
    // A child row is described by its parent node, so no node of its own is made just to draw it;
    // withLabel is false for the value and offset columns, which do not show the label.
    if (parentNode != nullptr)
        return parentNode->describe(index.row(), withLabel);
    const StructureTreeNode* root = m_tree.root(index.row());
    // A root row is described by its root node, which stands for the whole definition.
    return root != nullptr ? root->row() : StructureRow();
}

StructureRow StructureTreeModel::rowOf(const QModelIndex& index) const { return describe(index, true); }

const TypeNode* StructureTreeModel::rootDefinitionOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    auto* parentNode = static_cast<StructureTreeNode*>(index.internalPointer());
    if (parentNode != nullptr)
        return parentNode->rootDefinition();
    const StructureTreeNode* root = m_tree.root(index.row());
    return root != nullptr ? root->row().definition : nullptr;
}

int64_t StructureTreeModel::absoluteOffset(const StructureRow& row) const
{
    // For example, position 100 and row offset 16 give 116; a sum that would pass the int64
    // maximum gives that maximum instead.
    return m_position > kLargestOffset - row.offset ? kLargestOffset : m_position + row.offset;
}

QModelIndex StructureTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 has children, so any parent in another column yields no index.
    if (row < 0 || column < 0 || column >= ColumnCount || parent.column() > 0)
        return QModelIndex();
    // Root indexes carry a null pointer, which nodeOf, describe and parent read as "top level".
    if (!parent.isValid())
        return row < m_tree.rootCount() ? createIndex(row, column, nullptr) : QModelIndex();
    StructureTreeNode* node = nodeOf(parent);
    // A child index carries its parent's node, made here through nodeOf when first asked for.
    return node != nullptr && row < node->childCount() ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex StructureTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    auto* parentNode = static_cast<StructureTreeNode*>(child.internalPointer());
    if (parentNode == nullptr)
        return QModelIndex();
    // The parent index is rebuilt from the node: its place among its own siblings, column 0, and
    // the node above it as the pointer, matching what index would have created.
    return createIndex(parentNode->indexInParent(), 0, parentNode->parent());
}

int StructureTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_tree.rootCount();
    if (parent.column() > 0)
        return 0;
    auto* parentNode = static_cast<StructureTreeNode*>(parent.internalPointer());
    // Counting a child row's children asks its parent node, so counting alone does not make the
    // row's node.
    if (parentNode != nullptr)
        return parentNode->childCountOf(parent.row());
    const StructureTreeNode* root = m_tree.root(parent.row());
    return root != nullptr ? root->childCount() : 0;
}

int StructureTreeModel::columnCount(const QModelIndex&) const { return ColumnCount; }

bool StructureTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant StructureTreeModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles give the same text, so an in-place editor opens on the value shown.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    switch (index.column()) {
    case NameColumn: return QString::fromStdString(describe(index, true).label);
    case ValueColumn: return valueText(describe(index, false));
    case OffsetColumn: return offsetText(describe(index, false));
    default: return QVariant();
    }
}

Qt::ItemFlags StructureTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the value column of a row that structureValueEditable accepts can be edited;
    // rowDoubleClicked in the pane checks this flag.
    if (index.column() == ValueColumn && structureValueEditable(describe(index, false)))
        flags |= Qt::ItemIsEditable;
    // Leaf rows are marked so the view draws no expand indicator for them.
    if (rowCount(index.siblingAtColumn(0)) == 0)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QVariant StructureTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_titles.size())
        return QVariant();
    return m_titles.at(section);
}

bool StructureTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0
        || section >= ColumnCount)
        return false;
    // Missing titles are filled with empty strings, so any section below ColumnCount can be set
    // first.
    while (m_titles.size() <= section)
        m_titles << QString();
    m_titles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

QString StructureTreeModel::valueText(const StructureRow& row) const
{
    // A root row names the target a compiler laid its definition out for.
    if (row.kind == StructureRow::Definition)
        return row.definition != nullptr ? QString::fromStdString(row.definition->target()) : QString();
    if (!m_view)
        return QString();
    // A row with no value bytes gets its text from structureValueText without reading the
    // document.
    const int length = structureValueLength(row);
    if (length <= 0)
        return QString::fromStdString(structureValueText(row, nullptr, 0, false));
    int64_t got = 0;
    // Near the end of the document got can be smaller than length; the value text is made from the
    // bytes actually read.
    const uint8_t* bytes = readBytes(absoluteOffset(row), length, got);
    return QString::fromStdString(structureValueText(row, bytes, got, globalSettings().isBigEndian != 0));
}

QString StructureTreeModel::offsetText(const StructureRow& row) const
{
    if (!m_view || row.kind == StructureRow::Definition)
        return QString();
    // Zero-padded to eight digits in hex or decimal by setting: offset 255 shows as 000000FF or
    // 00000255.
    const char* format = globalSettings().isOffsetInHex != 0 ? "%08I64X" : "%08I64d";
    return QString::fromStdString(formatString(format, absoluteOffset(row)));
}

const uint8_t* StructureTreeModel::readBytes(int64_t offset, int64_t length, int64_t& got) const
{
    got = 0;
    HexEditModel& document = m_view->model();
    const int64_t size = document.size();
    // An offset at or past the end, or no length, reads nothing and leaves got at 0.
    if (offset >= size || length <= 0)
        return nullptr;
    // A window read from another document, or before the document's last change, no longer matches
    // its bytes.
    if (m_windowDocument != &document || m_windowRevision != document.revision())
        m_windowStart = -1;
    const bool inWindow = m_windowStart >= 0 && offset >= m_windowStart
        && offset - m_windowStart + length <= static_cast<int64_t>(m_window.size());
    // A window that reaches the document's end still serves a request running past that end: the
    // request is cut to what the document has.
    const bool windowAtEnd = m_windowStart >= 0 && offset >= m_windowStart
        && m_windowStart + static_cast<int64_t>(m_window.size()) == size
        && offset < size;
    if (!inWindow && !windowAtEnd) {
        // Rows are drawn in offset order mostly, so one read serves the rows
        // after this one too.
        const int64_t count = std::min(std::max(length, WindowBytes), size - offset);
        m_window.resize(static_cast<size_t>(count));
        // A failed read leaves no window, so the next request reads again.
        if (!document.readRange(m_window.data(), count, offset)) {
            m_windowStart = -1;
            m_window.clear();
            return nullptr;
        }
        m_windowStart = offset;
        m_windowDocument = &document;
        m_windowRevision = document.revision();
    }
    const int64_t at = offset - m_windowStart;
    // Window at 9000 holding 1000 bytes, offset 9998, length 4: at is 998 and got is 2.
    got = std::min<int64_t>(length, static_cast<int64_t>(m_window.size()) - at);
    return m_window.data() + at;
}
