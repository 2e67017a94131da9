#pragma once
// QuickViewPane: the quick-view pane's behaviour over the main frame's
// tree-list control — one row per built-in type plus the binary row, value
// column refreshed from the bytes the active hex view sends; a click selects
// the value's bytes in that view, a double click edits the value in place
// and the edit is written through the view's write operation.
// One per main frame (attach), a child of the frame. UI thread only.

// Qt
#include <QByteArray>
#include <QObject>
#include <QPointer>

class CMainFrame;
class CTreeListCtrl;
class HexEditCtrl;
class TypeRegistry;
class QTreeWidgetItem;

// The registry whose built-in types the status bar and the quick view use.
TypeRegistry& valueTypeRegistry();

class QuickViewPane : public QObject {
    Q_OBJECT
public:
    // The frame's pane, made on first call.
    static QuickViewPane* attach(CMainFrame* frame);
    QuickViewPane(CTreeListCtrl* tree, QObject* parent);

    // New bytes (up to 16) from view, at its selection start or caret.
    void refresh(HexEditCtrl* view, const QByteArray& bytes);
    CTreeListCtrl* tree() const { return m_tree; }

private:
    void buildRows();
    void rowClicked(QTreeWidgetItem* item);
    void editCommitted(QTreeWidgetItem* item, int column, const QString& text);
    int rowLength(QTreeWidgetItem* item) const;

    CTreeListCtrl* m_tree;
    QPointer<HexEditCtrl> m_view;
    QByteArray m_bytes;
    QTreeWidgetItem* m_binaryRow = nullptr;
};
