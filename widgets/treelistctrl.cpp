// own
#include "widgets/treelistctrl.h"

// Qt
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The item's 32-bit value lives under this role of column 0.
constexpr int kValueRole = Qt::UserRole + 1;
}  // namespace

// Hands the edited text to the control instead of writing it into the item,
// so the pane can parse it and refuse it.
class TreeListEditDelegate : public QStyledItemDelegate {
public:
    // The control is the delegate's QObject parent, so the delegate is deleted with it.
    TreeListEditDelegate(CTreeListCtrl* owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    // The model is never written, so the item keeps its old text until the pane sets a new one
    // through setItemText.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // Only line-edit editors are reported; any other editor's value is dropped.
        if (!line)
            return;
        // Reaches the private m_tree through the friend declaration.
        QTreeWidgetItem* item = m_owner->m_tree->itemFromIndex(index);
        if (item)
            m_owner->onEditCommitted(item, index.column(), line->text());
    }

private:
    CTreeListCtrl* m_owner;
};

CTreeListCtrl::CTreeListCtrl(QWidget* parent, int headerHeight) : QFrame(parent)
{
    // Registers the item pointer type so the signals that carry it can be used with queued
    // connections.
    qRegisterMetaType<CTreeListItem*>();
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeList"));
    m_tree->setFrameShape(QFrame::NoFrame);
    // Starts with no columns; insertColumn adds each one.
    m_tree->setColumnCount(0);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No click or key opens an editor; only startEdit does.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setItemDelegate(new TreeListEditDelegate(this));
    m_tree->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tree->header()->setStretchLastSection(false);
    // The header is as low as asked, but never lower than its text.
    m_tree->header()->setFixedHeight(qMax(headerHeight, fontMetrics().height() + 4));
    // Mouse events over the items reach the viewport, not the tree, so the filter watches the
    // viewport.
    m_tree->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
}

int CTreeListCtrl::insertColumn(int index, const QString& title, int width)
{
    int count = m_tree->columnCount();
    // Out-of-range indexes are clamped: index 9 with 3 columns appends at 3, and -2 inserts at 0.
    index = qBound(0, index, count);
    QTreeWidgetItem* header = m_tree->headerItem();
    QStringList titles;
    // setHeaderLabels replaces every title, so the current titles and widths are collected first
    // and rebuilt with the new column inserted.
    for (int i = 0; i < count; ++i)
        titles << header->text(i);
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths << m_tree->columnWidth(i);
    titles.insert(index, title);
    widths.insert(index, width);
    m_tree->setColumnCount(count + 1);
    m_tree->setHeaderLabels(titles);
    // i runs to count inclusive, which covers the new column; the alignment is set again on every
    // column.
    for (int i = 0; i <= count; ++i) {
        m_tree->setColumnWidth(i, widths.at(i));
        header->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return index;
}

int CTreeListCtrl::columnCount() const { return m_tree->columnCount(); }

CTreeListItem* CTreeListCtrl::insertItem(const QString& text, CTreeListItem* parent)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, text);
    // Each item starts with value 0 in column 0 under kValueRole, where setItemData and itemData
    // look.
    item->setData(0, kValueRole, 0u);
    return item;
}

void CTreeListCtrl::setItemText(CTreeListItem* item, int column, const QString& text)
{
    if (item)
        item->setText(column, text);
}

QString CTreeListCtrl::itemText(CTreeListItem* item, int column) const
{
    return item ? item->text(column) : QString();
}

void CTreeListCtrl::setItemData(CTreeListItem* item, uint32_t value)
{
    if (item)
        item->setData(0, kValueRole, value);
}

uint32_t CTreeListCtrl::itemData(CTreeListItem* item) const
{
    // toUInt returns the stored value; a null item gives 0.
    return item ? item->data(0, kValueRole).toUInt() : 0;
}

// Deleting a QTreeWidgetItem removes it from the tree and deletes its children; a null item does
// nothing.
void CTreeListCtrl::deleteItem(CTreeListItem* item) { delete item; }

void CTreeListCtrl::deleteAllItems() { m_tree->clear(); }

CTreeListItem* CTreeListCtrl::selectedItem() const
{
    const QList<QTreeWidgetItem*> items = m_tree->selectedItems();
    // The selection mode is single, so the first selected item is the only one.
    return items.isEmpty() ? nullptr : items.first();
}

int CTreeListCtrl::selectedCount() const { return int(m_tree->selectedItems().size()); }

void CTreeListCtrl::selectItem(CTreeListItem* item)
{
    // With a null item the selection is simply cleared and the current item stays as it was.
    m_tree->clearSelection();
    if (item) {
        item->setSelected(true);
        m_tree->setCurrentItem(item);
    }
}

// Null when the tree is empty.
CTreeListItem* CTreeListCtrl::rootItem() const { return m_tree->topLevelItem(0); }

CTreeListItem* CTreeListCtrl::nextItem(CTreeListItem* item) const
{
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    if (parent) {
        int index = parent->indexOfChild(item);
        // child() and topLevelItem() return null one past the last item, which ends a walk over
        // the siblings.
        return parent->child(index + 1);
    }
    int index = m_tree->indexOfTopLevelItem(item);
    return m_tree->topLevelItem(index + 1);
}

CTreeListItem* CTreeListCtrl::childItem(CTreeListItem* item) const
{
    return item ? item->child(0) : nullptr;
}

CTreeListItem* CTreeListCtrl::parentItem(CTreeListItem* item) const
{
    return item ? item->parent() : nullptr;
}

void CTreeListCtrl::expand(CTreeListItem* item, bool expanded)
{
    if (item)
        item->setExpanded(expanded);
}

// Drawing stays off until a call with true, so each call with false needs a matching call with
// true.
void CTreeListCtrl::setRedraw(bool on) { m_tree->setUpdatesEnabled(on); }

void CTreeListCtrl::setEditableColumn(int column) { m_editableColumn = column; }

void CTreeListCtrl::startEdit(CTreeListItem* item, int column)
{
    // Any column except the one set by setEditableColumn is ignored, including every column when
    // it is -1.
    if (!item || column != m_editableColumn)
        return;
    // The flag is set only for the moment the editor opens, so no other
    // trigger can open an editor on any other column.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_tree->editItem(item, column);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

void CTreeListCtrl::onEditCommitted(CTreeListItem* item, int column, const QString& text)
{
    // An override that does not call this base emits no editCommitted signal.
    emit editCommitted(item, column, text);
}

// Each default hook only emits its signal; a derived pane that overrides a hook replaces the
// emission.
void CTreeListCtrl::onLeftButtonDown(CTreeListItem* item, const QPoint& pos) { emit leftButtonDown(item, pos); }
void CTreeListCtrl::onLeftButtonUp(CTreeListItem* item, const QPoint& pos) { emit leftButtonUp(item, pos); }
void CTreeListCtrl::onLeftDoubleClick(CTreeListItem* item, const QPoint& pos) { emit leftDoubleClick(item, pos); }
void CTreeListCtrl::onRightButtonUp(CTreeListItem* item, const QPoint& globalPos) { emit rightButtonUp(item, globalPos); }

bool CTreeListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport()) {
        // Only mouse events pass; moves and other buttons fall through to the default case.
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (mouse) {
            // pos is in viewport coordinates, as itemAt expects; item is null over empty space and
            // is still reported.
            QPoint pos = mouse->position().toPoint();
            QTreeWidgetItem* item = m_tree->itemAt(pos);
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (mouse->button() == Qt::LeftButton)
                    onLeftButtonDown(item, pos);
                break;
            case QEvent::MouseButtonRelease:
                if (mouse->button() == Qt::LeftButton)
                    onLeftButtonUp(item, pos);
                else if (mouse->button() == Qt::RightButton)
                    onRightButtonUp(item, mouse->globalPosition().toPoint());
                break;
            case QEvent::MouseButtonDblClick:
                if (mouse->button() == Qt::LeftButton)
                    onLeftDoubleClick(item, pos);
                break;
            default:
                break;
            }
        }
    }
    // Events are never consumed here, so the tree still selects, expands and edits on the same
    // clicks.
    return QFrame::eventFilter(watched, event);
}
