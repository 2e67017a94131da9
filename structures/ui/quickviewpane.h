#pragma once
// QuickViewPane: the quick view, an editable data inspector over the main
// frame's tree-list control — one row per built-in type, the inspector's own
// rows (structures/inspectorrows: characters, GUID, the byte's bits, DOS and
// Unix times), then the binary row; the value column is refreshed from the
// bytes the active hex view sends. Above the rows the byte order is chosen
// (the program's big-endian setting, shared with the Options menu). A click
// selects the value's bytes in that view; a double click edits the value in
// place, and a confirmed edit overwrites the value's bytes at the selection
// start or caret as one undoable record, or is refused with a message.
// One per main frame (app/panes.cpp). UI thread only.

// own
#include "widgets/pane.h"

// Qt
#include <QByteArray>
#include <QObject>
#include <QPointer>

class CTreeListCtrl;
class HexEditCtrl;
class QRadioButton;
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
    void buildByteOrderBar();
    void buildRows();
    void refreshValues();
    void byteOrderChosen(bool bigEndian);
    void rowClicked(QTreeWidgetItem* item);
    void editCommitted(QTreeWidgetItem* item, int column, const QString& text);
    // The value's bytes of an edited row; false when the text is refused.
    bool bytesOfEdit(QTreeWidgetItem* item, const QString& text, std::vector<uint8_t>& bytes) const;
    int rowLength(QTreeWidgetItem* item) const;

    CTreeListCtrl* m_tree;
    QPointer<HexEditCtrl> m_view;
    QByteArray m_bytes;
    QTreeWidgetItem* m_binaryRow = nullptr;
    QRadioButton* m_little = nullptr;
    QRadioButton* m_big = nullptr;
};
