#pragma once
// QuickViewPane: the quick-view pane's behaviour over the main frame's
// tree-list control — one row per built-in type plus the binary row, value
// column refreshed from the bytes the active hex view sends; a click selects
// the value's bytes in that view, a double click edits the value in place
// and the edit is written through the view's write operation.
// One per main frame (app/panes.cpp). UI thread only.

// own
#include "widgets/pane.h"

// Qt
#include <QByteArray>
#include <QObject>
#include <QPointer>

class CTreeListCtrl;
class HexEditCtrl;
class TypeRegistry;
class QTreeWidgetItem;

class QuickViewPane : public QObject, public Pane {
    Q_OBJECT
public:
    // The pane with its own tree ("quickViewTree": type and value columns).
    QuickViewPane();
    // The pane's behaviour over a tree made elsewhere.
    QuickViewPane(CTreeListCtrl* tree, QObject* parent);

    int paneId() const override;
    QWidget* widget() const override;
    // Bytes from the view in front (a hex view): refresh.
    void caretBytesChanged(QWidget* view, const QByteArray& bytes) override;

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
