#pragma once
// StructureTreeModel: the structure pane's rows as an item model over the
// lazy StructureTree — name, value and offset columns. Rows cost nothing
// until a view asks for them: an index carries its parent's node and its row
// number, and the node of a row is made only when its children are asked
// for. Values are read from the hex view's document for the rows drawn, a
// few bytes each (through a small window of the document that one refresh
// shares), so a huge structure or a 100 GiB document costs the same as a
// small one.
//
// The view position is the lower end of the hex view's selection, or its
// caret; refreshValues takes it anew and tells the views that every value
// and offset changed. The tree refers to the registry's definitions: call
// detach before they change under it and rebuild afterwards. UI thread only.

// own
#include "structures/structuretree.h"

// Qt
#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>

// standard
#include <cstdint>
#include <vector>

class HexEditCtrl;
class HexEditModel;
class TypeRegistry;

class StructureTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NameColumn, ValueColumn, OffsetColumn, ColumnCount };
    // The bytes one read of the document brings in at least.
    static constexpr int64_t WindowBytes = 4096;

    explicit StructureTreeModel(QObject* parent = nullptr);

    // Drops every row and makes the root rows of registry's definitions.
    void rebuild(const TypeRegistry& registry);
    // Drops every row (the definitions are about to change).
    void detach();

    // The document the values come from (null, or once the view is gone:
    // no values, no offsets).
    void setView(HexEditCtrl* view);
    HexEditCtrl* view() const;
    // Takes the view position anew and re-reads every shown value.
    void refreshValues();
    int64_t viewPosition() const { return m_position; }

    // The row an index stands for.
    StructureRow rowOf(const QModelIndex& index) const;
    // The top-level definition of the row's tree (null for an invalid index).
    const TypeNode* rootDefinitionOf(const QModelIndex& index) const;
    // The row's offset in the document: view position + row offset.
    int64_t absoluteOffset(const StructureRow& row) const;
    const StructureTree& tree() const { return m_tree; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

private:
    // The node that holds the children of the row at index (made on demand).
    StructureTreeNode* nodeOf(const QModelIndex& index) const;
    StructureRow describe(const QModelIndex& index, bool withLabel) const;
    QString valueText(const StructureRow& row) const;
    QString offsetText(const StructureRow& row) const;
    // length bytes at the document offset, fewer near its end (count in got).
    const uint8_t* readBytes(int64_t offset, int64_t length, int64_t& got) const;

    mutable StructureTree m_tree;
    QPointer<HexEditCtrl> m_view;
    int64_t m_position = 0;
    QStringList m_titles;
    // The window of document bytes the drawn rows read from.
    mutable std::vector<uint8_t> m_window;
    mutable int64_t m_windowStart = -1;
    // The document and its revision the window was read from.
    mutable const HexEditModel* m_windowDocument = nullptr;
    mutable uint64_t m_windowRevision = 0;
};
