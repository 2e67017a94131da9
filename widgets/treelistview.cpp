// own
#include "widgets/treelistview.h"

// Qt
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

// The tree view that reports the mouse after its own handling, so a pane
// reacting to a press sees the row the press selected.
class TreeListViewWidget : public QTreeView {
public:
    // owner is both the Qt parent and the object whose signals are emitted.
    explicit TreeListViewWidget(CTreeListView* owner) : QTreeView(owner), m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QTreeView::mousePressEvent(event);
        if (event->button() == Qt::LeftButton)
            emit m_owner->leftButtonDown(rowAt(event), event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTreeView::mouseReleaseEvent(event);
        // Right clicks report on release and in global coordinates, so a context menu can open at
        // that screen point.
        if (event->button() == Qt::RightButton)
            emit m_owner->rightButtonUp(rowAt(event), event->globalPosition().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QTreeView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            emit m_owner->leftDoubleClick(rowAt(event), event->position().toPoint());
    }

private:
    // Maps a click in any column to column 0 of its row, so a click in column 2 of row 5 reports
    // row 5, column 0; a click below the last row gives an invalid index.
    QModelIndex rowAt(QMouseEvent* event) const
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        return index.isValid() ? index.siblingAtColumn(0) : index;
    }

    CTreeListView* m_owner;
};

// Hands the edited text to the pane instead of writing it into the model,
// so the pane can parse it and refuse it.
class TreeListViewEditDelegate : public QStyledItemDelegate {
public:
    explicit TreeListViewEditDelegate(CTreeListView* owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    // The model argument is ignored, so the model is never written; an editor that is not a
    // QLineEdit commits nothing.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            emit m_owner->editCommitted(index, line->text());
    }

private:
    CTreeListView* m_owner;
};

CTreeListView::CTreeListView(QWidget* parent, int headerHeight) : QFrame(parent)
{
    // Styled panel with a plain shadow gives the thin border, and the inner view has none of its
    // own.
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    m_view = new TreeListViewWidget(this);
    m_view->setObjectName(QStringLiteral("treeList"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Double clicks and typing open no editor, but an explicit edit() call from startEdit still
    // does.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setItemDelegate(new TreeListViewEditDelegate(this));
    m_view->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Columns keep their set widths instead of the last one stretching, and a horizontal scroll
    // bar appears when they are wider than the pane.
    m_view->header()->setStretchLastSection(false);
    // With headerHeight 16 and a font 15 pixels high, the header becomes max(16, 19) = 19.
    m_view->header()->setFixedHeight(qMax(headerHeight, fontMetrics().height() + 4));

    auto* layout = new QVBoxLayout(this);
    // Zero margins let the view fill the frame inside its border.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void CTreeListView::setModel(QAbstractItemModel* model) { m_view->setModel(model); }

QAbstractItemModel* CTreeListView::model() const { return m_view->model(); }

void CTreeListView::setColumnWidth(int column, int width) { m_view->setColumnWidth(column, width); }

QModelIndex CTreeListView::selectedIndex() const
{
    // No selection model exists before a model is set, so the result is invalid.
    if (m_view->selectionModel() == nullptr)
        return QModelIndex();
    // Under SelectRows and SingleSelection this holds at most one index, already in column 0.
    const QModelIndexList rows = m_view->selectionModel()->selectedRows(0);
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

void CTreeListView::selectIndex(const QModelIndex& index)
{
    // Clearing first means an invalid index leaves no row selected.
    m_view->clearSelection();
    // Making column 0 current selects the whole row under SelectRows.
    if (index.isValid())
        m_view->setCurrentIndex(index.siblingAtColumn(0));
}

void CTreeListView::startEdit(const QModelIndex& index)
{
    if (index.isValid())
        m_view->edit(index);
}
