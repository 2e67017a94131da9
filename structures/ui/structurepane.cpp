// own
#include "structures/ui/structurepane.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/stringtable.h"
#include "settings/globalsettings.h"
#include "structures/structmember.h"
#include "structures/typenode.h"
#include "structures/typeregistry.h"
#include "structures/ui/structuretreemodel.h"
#include "widgets/treelistpane.h"
#include "widgets/treelistview.h"

// Qt
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QTreeView>

// standard
#include <algorithm>

namespace {

// Selects length bytes from start, cut at the end of the document; a start at
// or beyond the end only moves the caret to the end.
void selectBytes(HexEditCtrl& view, int64_t start, int64_t length)
{
    HexEditModel& document = view.model();
    const int64_t size = document.size();
    if (start >= size) {
        document.setCaretAndSelection(size, size, -1);
        return;
    }
    const int64_t end = length > size - start ? size - 1 : start + length - 1;
    document.setCaretAndSelection(end + 1, start, end);
}

// The largest gap of zeros an edit past the end of the document fills: a
// row of a huge structure may lie far beyond it, and the zeros are made in
// memory before they are written.
constexpr int64_t kMaxGapFill = int64_t(64) << 20;

// The view's write at a position: with a selection, the selection is
// replaced by the bytes; without one, the caret moves to the position, and
// bytes at or past the end are appended (a gap before them filled with
// zeros, in the same undo step; a gap above kMaxGapFill writes nothing).
void writeBytesAt(HexEditCtrl& view, int64_t position, const std::vector<uint8_t>& bytes)
{
    HexEditModel& document = view.model();
    QByteArray data;
    if (!document.hasSelection()) {
        const int64_t size = document.size();
        document.setCaretAndSelection(std::min(position, size), std::min(position, size), -1);
        if (position < size || position - size > kMaxGapFill)
            return;
        data = QByteArray(static_cast<qsizetype>(position - size), '\0');
    }
    data.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    view.writeBytes(data);
}

}  // namespace

StructurePane::StructurePane() : m_model(new StructureTreeModel(this))
{
    m_tree = makePaneTreeView("structureTree", m_model, {{tr("名称"), 200}, {tr("值"), 100}, {tr("偏移量"), 60}});
    m_treeGuard = m_tree;
    connect(m_tree, &CTreeListView::leftButtonDown, this, [this] { selectRowBytes(); });
    connect(m_tree, &CTreeListView::leftDoubleClick, this, [this](const QModelIndex& index, const QPoint&) {
        rowDoubleClicked(index);
    });
    connect(m_tree, &CTreeListView::rightButtonUp, this, [this](const QModelIndex&, const QPoint& globalPos) {
        showContextMenu(globalPos);
    });
    connect(m_tree, &CTreeListView::editCommitted, this, &StructurePane::editCommitted);
    // The rows of the definitions loaded at start-up.
    rebuild();
}

// The dock owns the tree and may outlive this object; the model goes now.
StructurePane::~StructurePane()
{
    if (m_treeGuard)
        m_tree->setModel(nullptr);
}

int StructurePane::paneId() const { return pane::Structure; }

QWidget* StructurePane::widget() const { return m_tree; }

void StructurePane::caretBytesChanged(QWidget* view, const QByteArray&)
{
    auto* hexView = qobject_cast<HexEditCtrl*>(view);
    if (hexView == nullptr)
        return;
    m_model->setView(hexView);
    m_model->refreshValues();
}

void StructurePane::offsetRadixChanged() { m_model->refreshValues(); }

void StructurePane::rebuild()
{
    if (++m_rebuilds > 1)
        bringIntoView();
    m_model->rebuild(sharedTypeRegistry());
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_tree->view()->expand(m_model->index(row, 0));
    m_model->refreshValues();
}

void StructurePane::bringIntoView()
{
    for (QWidget* widget = m_tree->parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
            dock->show();
            dock->raise();
            return;
        }
    }
}

void StructurePane::selectRowBytes()
{
    // The press has selected its row by now; the selected row is the one acted on.
    HexEditCtrl* view = m_model->view();
    const QModelIndex selected = m_tree->selectedIndex();
    if (view == nullptr || !selected.isValid())
        return;
    const StructureRow row = m_model->rowOf(selected);
    const int64_t length = row.size();
    if (length > 0)
        selectBytes(*view, m_model->absoluteOffset(row), length);
}

void StructurePane::rowDoubleClicked(const QModelIndex& index)
{
    if (index.isValid() && (m_model->flags(index.siblingAtColumn(StructureTreeModel::ValueColumn)) & Qt::ItemIsEditable))
        m_tree->startEdit(index.siblingAtColumn(StructureTreeModel::ValueColumn));
}

void StructurePane::editCommitted(const QModelIndex& index, const QString& text)
{
    HexEditCtrl* view = m_model->view();
    const StructureRow row = m_model->rowOf(index);
    if (view == nullptr || row.member == nullptr || index.column() != StructureTreeModel::ValueColumn)
        return;
    const std::vector<uint8_t> bytes = row.member->parseValue(text.toStdString(), globalSettings().isBigEndian != 0);
    if (!bytes.empty())
        writeBytesAt(*view, m_model->absoluteOffset(row), bytes);
}

TypeNode* StructurePane::selectedDefinition() const
{
    // The rows look at definitions; the registry hands them out for change.
    const TypeNode* shown = m_model->rootDefinitionOf(m_tree->selectedIndex());
    if (shown == nullptr)
        return nullptr;
    for (const auto& definition : sharedTypeRegistry().userTypes())
        if (definition.get() == shown)
            return definition.get();
    return nullptr;
}

void StructurePane::showContextMenu(const QPoint& globalPos)
{
    QMenu menu(tr("结构"));
    const int ids[] = {cmd::AddStructure, cmd::EditStructure, cmd::DeleteStructure, 0,
                       cmd::ImportStructure, cmd::ExportStructure, 0, cmd::ClearStructures};
    for (int id : ids) {
        if (id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(commandText(id)));
        action->setObjectName(QStringLiteral("cmd%1").arg(id));
        CommandState state;
        commandState(id, state);
        action->setEnabled(state.enabled);
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
    menu.exec(globalPos);
}
