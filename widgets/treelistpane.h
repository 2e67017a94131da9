#pragma once
// TreeListPane: a pane that is a tree-list control with titled columns and
// nothing more yet; the subsystem that fills it later replaces it with its
// own pane class. UI thread only.

// own
#include "widgets/pane.h"

// Qt
#include <QString>

// standard
#include <initializer_list>
#include <memory>

class CTreeListCtrl;
class CTreeListView;
class QAbstractItemModel;

class TreeListPane : public Pane {
public:
    struct Column {
        // In the interface's language: callers pass their tr() text (a plain
        // literal is read as UTF-8).
        QString title;
        int width;
    };
    // objectName names the control (tests and the saved layout find it by it);
    // editableColumn -1: no column is edited in place.
    TreeListPane(int paneId, const char* objectName, std::initializer_list<Column> columns, int editableColumn = -1);

    // The same, ready for CMainFrame::addPane (a braced column list cannot
    // pass through make_unique).
    static std::unique_ptr<TreeListPane> make(int paneId, const char* objectName, std::initializer_list<Column> columns,
                                              int editableColumn = -1);

    int paneId() const override { return m_paneId; }
    QWidget* widget() const override;
    CTreeListCtrl* tree() const { return m_tree; }

private:
    int m_paneId;
    CTreeListCtrl* m_tree;
};

// A tree-list control for a pane: the header height every pane uses, the
// columns in order, and the object name.
CTreeListCtrl* makePaneTree(const char* objectName, std::initializer_list<TreeListPane::Column> columns);

// The same over an item model: the model takes each column's title through
// setHeaderData (a model that keeps none shows none), the view the widths.
CTreeListView* makePaneTreeView(const char* objectName, QAbstractItemModel* model,
                                std::initializer_list<TreeListPane::Column> columns);
