#pragma once
// CTreeListCtrl: the multi-column, expandable tree of the panes (quick view,
// structure, checksum, bookmarks, find in files). A thin shell over a
// QTreeWidget that offers only the operations the panes rely on: columns,
// items and their texts, a 32-bit value per item, walking and expanding,
// locking redraw, one column editable in place with a commit notification,
// and the mouse notifications a derived pane class reacts to.
//
// Items are owned by the control; deleting an item deletes its children.
// A pane derives from this class and overrides the on...() hooks, or connects
// to the matching signals (each hook's default emits its signal). UI thread only.

// Qt
#include <QFrame>
#include <QMetaType>
#include <QTreeWidgetItem>
#include <QPoint>
#include <QString>

// standard
#include <cstdint>

class QTreeWidget;
using CTreeListItem = QTreeWidgetItem;

Q_DECLARE_METATYPE(CTreeListItem*)

class CTreeListCtrl : public QFrame {
    Q_OBJECT
public:
    // A child of parent with a thin border and a header headerHeight pixels high.
    explicit CTreeListCtrl(QWidget* parent = nullptr, int headerHeight = 16);

    // Columns: title, left-aligned text, width in pixels. Returns the index.
    int insertColumn(int index, const QString& title, int width);
    int columnCount() const;

    // Appends an item at the top level (parent == nullptr) or below parent, last.
    CTreeListItem* insertItem(const QString& text, CTreeListItem* parent = nullptr);
    void setItemText(CTreeListItem* item, int column, const QString& text);
    QString itemText(CTreeListItem* item, int column) const;
    void setItemData(CTreeListItem* item, uint32_t value);
    uint32_t itemData(CTreeListItem* item) const;
    void deleteItem(CTreeListItem* item);
    void deleteAllItems();

    CTreeListItem* selectedItem() const;
    int selectedCount() const;
    void selectItem(CTreeListItem* item);

    // Walking: the first top-level item, the next sibling, the first child, the parent.
    CTreeListItem* rootItem() const;
    CTreeListItem* nextItem(CTreeListItem* item) const;
    CTreeListItem* childItem(CTreeListItem* item) const;
    CTreeListItem* parentItem(CTreeListItem* item) const;
    void expand(CTreeListItem* item, bool expanded = true);

    // Lock and unlock drawing around a bulk change.
    void setRedraw(bool on);

    // In-place editing: only this column may be edited (-1: none); startEdit
    // opens the editor. The typed text is handed to onEditCommitted and not
    // stored by the control: the pane decides whether to accept it.
    void setEditableColumn(int column);
    int editableColumn() const { return m_editableColumn; }
    void startEdit(CTreeListItem* item, int column);

    QTreeWidget* tree() const { return m_tree; }

signals:
    void editCommitted(CTreeListItem* item, int column, const QString& text);
    void leftButtonDown(CTreeListItem* item, const QPoint& pos);
    void leftButtonUp(CTreeListItem* item, const QPoint& pos);
    void leftDoubleClick(CTreeListItem* item, const QPoint& pos);
    void rightButtonUp(CTreeListItem* item, const QPoint& globalPos);

protected:
    virtual void onEditCommitted(CTreeListItem* item, int column, const QString& text);
    virtual void onLeftButtonDown(CTreeListItem* item, const QPoint& pos);
    virtual void onLeftButtonUp(CTreeListItem* item, const QPoint& pos);
    virtual void onLeftDoubleClick(CTreeListItem* item, const QPoint& pos);
    virtual void onRightButtonUp(CTreeListItem* item, const QPoint& globalPos);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TreeListEditDelegate;
    QTreeWidget* m_tree = nullptr;
    int m_editableColumn = -1;
};
