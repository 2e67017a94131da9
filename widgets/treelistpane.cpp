// own
#include "widgets/treelistpane.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistview.h"

// Qt
#include <QAbstractItemModel>

namespace {
// Header height for every pane's control; CTreeListView raises it to the font's height plus 4 when
// that is taller.
constexpr int kHeaderHeight = 16;
}  // namespace

CTreeListCtrl* makePaneTree(const char* objectName, std::initializer_list<TreeListPane::Column> columns)
{
    auto* tree = new CTreeListCtrl(nullptr, kHeaderHeight);
    tree->setObjectName(QString::fromLatin1(objectName));
    int index = 0;
    // Columns are inserted in list order, so the first entry becomes column 0, the next column 1,
    // and so on.
    for (const TreeListPane::Column& column : columns)
        tree->insertColumn(index++, column.title, column.width);
    return tree;
}

CTreeListView* makePaneTreeView(const char* objectName, QAbstractItemModel* model,
                                std::initializer_list<TreeListPane::Column> columns)
{
    auto* tree = new CTreeListView(nullptr, kHeaderHeight);
    tree->setObjectName(QString::fromLatin1(objectName));
    int index = 0;
    // Titles go into the model before it is attached, so the view reads them as soon as the model
    // is set.
    for (const TreeListPane::Column& column : columns)
        model->setHeaderData(index++, Qt::Horizontal, column.title);
    tree->setModel(model);
    // Widths are set only after setModel, because the header has no sections until a model
    // supplies its columns.
    index = 0;
    for (const TreeListPane::Column& column : columns)
        tree->setColumnWidth(index++, column.width);
    return tree;
}

TreeListPane::TreeListPane(int paneId, const char* objectName, std::initializer_list<Column> columns,
                           int editableColumn)
    : m_paneId(paneId), m_tree(makePaneTree(objectName, columns))
{
    // A negative value leaves the control's editing as the control sets it.
    if (editableColumn >= 0)
        m_tree->setEditableColumn(editableColumn);
}

std::unique_ptr<TreeListPane> TreeListPane::make(int paneId, const char* objectName,
                                                 std::initializer_list<Column> columns, int editableColumn)
{
    return std::make_unique<TreeListPane>(paneId, objectName, columns, editableColumn);
}

// The pane's widget is the tree control itself, with no wrapper around it.
QWidget* TreeListPane::widget() const { return m_tree; }
