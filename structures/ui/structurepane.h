#pragma once
// StructurePane: the structure pane. Lays every user-defined structure and
// union over the active hex view's document at the view position (the lower
// end of the selection, or the caret) and shows the result as a tree: a root
// row per definition, a row per member, a row per array element, nested
// structures unfolded. Columns: name, value (in the program's byte order),
// offset in the document (in the program's offset radix).
//
// A left click selects the row's bytes in the view; a double click edits a
// scalar row's value in place and the parsed bytes are written through the
// view (one undo step). The structure commands (add, edit, delete, import,
// export, clear) are the pane's: the frame forwards them (commandTarget),
// and the right button offers them as the menu "结构".
//
// Rows are an item model over the definitions (StructureTreeModel): nothing
// is made or read for rows that are not drawn. Every change of the
// definitions is followed by rebuild. One per main frame (app/panes.cpp).
// UI thread only.

// own
#include "widgets/commandtarget.h"
#include "widgets/pane.h"

// Qt
#include <QObject>
#include <QPointer>

// standard
#include <cstdint>
#include <vector>

class CTreeListView;
class HexEditCtrl;
class QModelIndex;
class QPoint;
class QString;
class StructureTreeModel;
class TypeNode;

class StructurePane : public QObject, public Pane, public CommandTarget {
    Q_OBJECT
public:
    StructurePane();
    ~StructurePane() override;

    int paneId() const override;
    QWidget* widget() const override;
    // The view in front moved its caret or selection, or its data or the
    // byte order changed: values and offsets follow its view position.
    void caretBytesChanged(QWidget* view, const QByteArray& bytes) override;
    void offsetRadixChanged() override;
    CommandTarget* commandTarget() override { return this; }

    // The structure commands (structurepane_commands.cpp).
    bool commandState(int id, CommandState& state) override;
    bool runCommand(int id) override;

    // Makes the rows of the registry's definitions afresh; from the second
    // rebuild on, the pane is brought into view first.
    void rebuild();

    CTreeListView* tree() const { return m_tree; }
    StructureTreeModel* model() const { return m_model; }

private:
    // A left button press: the selected row's bytes are selected in the view.
    void selectRowBytes();
    void rowDoubleClicked(const QModelIndex& index);
    void editCommitted(const QModelIndex& index, const QString& text);
    void showContextMenu(const QPoint& globalPos);
    void bringIntoView();
    // The definition of the selected row (its tree's root), or null.
    // O(definitions).
    TypeNode* selectedDefinition() const;

    // The commands; each changes the definitions, so the rows are dropped
    // before and made again after.
    void addStructure();
    void editStructure();
    void deleteStructure();
    void importStructures();
    void exportStructures();
    void clearStructures();

    StructureTreeModel* m_model;
    CTreeListView* m_tree;
    QPointer<QObject> m_treeGuard;  // null once the dock has deleted the tree
    int m_rebuilds = 0;
};
