#pragma once
// CTreeListView: the panes' tree-list control over an item model, for rows
// too many to be items (a structure with an array of a million elements).
// It looks and answers like CTreeListCtrl: a thin border, the low header,
// alternating rows, whole rows selected one at a time, the same mouse
// notifications, and in-place editing whose typed text goes to the pane
// (editCommitted) instead of into the model. Rows are the model's: the view
// asks for a row's data only while it draws it (uniform row heights, so
// scrolling costs the same at any position).
//
// A cell can be edited when the model flags it editable; nothing opens an
// editor but startEdit. The model, set once, is not owned (give it a parent).
// UI thread only.

// Qt
#include <QFrame>
#include <QModelIndex>
#include <QPoint>
#include <QString>

class QAbstractItemModel;
class QTreeView;

class CTreeListView : public QFrame {
    Q_OBJECT
public:
    // A child of parent with a thin border and a header headerHeight pixels
    // high (never lower than its text).
    explicit CTreeListView(QWidget* parent = nullptr, int headerHeight = 16);

    // The model; column titles are its horizontal header data.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    void setColumnWidth(int column, int width);

    // Column 0 of the selected row; invalid without one.
    QModelIndex selectedIndex() const;
    void selectIndex(const QModelIndex& index);
    // Opens the editor on the cell when the model lets it be edited; the
    // committed text arrives through editCommitted.
    void startEdit(const QModelIndex& index);

    QTreeView* view() const { return m_view; }

signals:
    void editCommitted(const QModelIndex& index, const QString& text);
    // Sent after the view has handled the button (selection, expansion).
    void leftButtonDown(const QModelIndex& index, const QPoint& pos);
    void leftDoubleClick(const QModelIndex& index, const QPoint& pos);
    void rightButtonUp(const QModelIndex& index, const QPoint& globalPos);

private:
    friend class TreeListViewWidget;
    friend class TreeListViewEditDelegate;
    QTreeView* m_view = nullptr;
};
