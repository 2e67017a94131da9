// own
#include "search/ui/differencepane.h"
#include "core/viewgeometry.h"
#include "resources/commandids.h"
#include "settings/globalsettings.h"

// Qt
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

// standard
#include <algorithm>
#include <limits>

namespace {

// A table view numbers its rows with int.
constexpr int64_t kMaxRows = std::numeric_limits<int>::max() - 1;

// The column order of the table. ColumnCount both counts the columns and bounds the sections that
// data and headerData answer.
enum Column { KindColumn, Offset1Column, Length1Column, Offset2Column, Length2Column, ColumnCount };

}  // namespace

// The pane is the model of its own view. Clicks and activations both emit differenceActivated with
// the row, so a mouse click and keyboard activation lead to the same request.
DifferencePane::DifferencePane()
{
    setObjectName(QStringLiteral("differencePane"));
    m_root = new QWidget;
    m_root->setObjectName(QStringLiteral("differencePaneWidget"));
    m_note = new QLabel(m_root);
    m_note->setObjectName(QStringLiteral("differenceNote"));
    m_note->setWordWrap(true);
    m_view = new QTableView(m_root);
    m_view->setObjectName(QStringLiteral("differenceList"));
    m_view->setModel(this);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height taken from the font means rows need not be measured one by one, even for
    // lists as long as kMaxRows.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit differenceActivated(index.row()); });
    connect(m_view, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit differenceActivated(index.row()); });
    connect(m_view, &QWidget::customContextMenuRequested, this, &DifferencePane::showPopup);
    auto* layout = new QVBoxLayout(m_root);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_note);
    layout->addWidget(m_view, 1);
    // Set here so the note reads "no comparison" before any listing arrives.
    m_note->setText(noteText());
}

DifferencePane::~DifferencePane() = default;

int DifferencePane::paneId() const { return pane::Differences; }

QWidget* DifferencePane::widget() const { return m_root; }

// Only the four number columns depend on the radix, so only they are redrawn; the kind column and
// the row count stay as they are.
void DifferencePane::offsetRadixChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, Offset1Column), index(rowCount() - 1, Length2Column));
}

// The reset brackets the swap of list, mode and flag, so the view never reads the old list through
// the new count. The note is rebuilt afterwards because it depends on all three.
void DifferencePane::setListing(std::shared_ptr<const DifferenceList> list, CompareMode mode, bool cancelled)
{
    beginResetModel();
    m_list = std::move(list);
    m_mode = mode;
    m_cancelled = cancelled;
    endResetModel();
    m_note->setText(noteText());
}

// Rows outside the shown range, including any past kMaxRows, are ignored.
void DifferencePane::setCurrentRow(int64_t row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex at = index(int(row), 0);
    m_view->setCurrentIndex(at);
    m_view->scrollTo(at);
}

int64_t DifferencePane::currentRow() const
{
    const QModelIndex at = m_view->currentIndex();
    return at.isValid() ? at.row() : -1;
}

// The note is built in order: the mode sentence with the count and the byte total, then a
// by-offset remark (aligned mode only), a cancellation remark, and a truncation remark.
QString DifferencePane::noteText() const
{
    if (!m_list)
        return tr("没有比较.");
    QString text = m_mode == CompareMode::Aligned ? tr("对齐比较: %1 处差异, %2 字节.")
                                                  : tr("按偏移比较: %1 处差异, %2 字节.");
    text = text.arg(m_list->count()).arg(m_list->differingBytes());
    if (m_mode == CompareMode::Aligned && m_list->anyByOffset())
        text += QLatin1Char(' ') + tr("有的区域没有找到对齐, 已按偏移比较 (标为 \"按偏移\").");
    if (m_cancelled)
        text += QLatin1Char(' ') + tr("比较已取消, 列表不完整.");
    // With 3,000,000,000 differences the count exceeds kMaxRows (2,147,483,646), so only that many
    // rows are shown and the note says so.
    if (m_list->count() > kMaxRows)
        text += QLatin1Char(' ') + tr("列表只显示前 %1 处.").arg(kMaxRows);
    return text;
}

int DifferencePane::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_list)
        return 0;
    // Clamped to kMaxRows because the list counts in int64 while the model counts rows in int.
    return int(std::min(m_list->count(), kMaxRows));
}

int DifferencePane::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DifferencePane::data(const QModelIndex& index, int role) const
{
    // Only display text is answered, and a row past the clamp is refused even though the list
    // holds it.
    if (role != Qt::DisplayRole || !m_list || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Difference& d = m_list->at(index.row());
    // The radix is read on every call, so after offsetRadixChanged the redrawn cells follow it;
    // each cell is formatted on demand from its Difference, and nothing is cached per row.
    const bool hex = globalSettings().isOffsetInHex != 0;
    auto number = [hex](int64_t value) {
        return QString::fromStdString(ViewGeometry::offsetText(value, ViewGeometry::offsetDigits(8, value, hex), hex));
    };
    switch (index.column()) {
    case KindColumn: {
        // Changed and Deleted have their own labels, and any other kind reads as only in file 2. A
        // stretch that was paired by offset gets a marker.
        QString kind = d.kind == DifferenceKind::Changed    ? tr("改变")
                       : d.kind == DifferenceKind::Deleted ? tr("仅在文件1")
                                                            : tr("仅在文件2");
        if (d.byOffset)
            kind += QLatin1Char(' ') + tr("(按偏移)");
        return kind;
    }
    case Offset1Column: return number(d.offset1);
    case Length1Column: return number(d.length1);
    case Offset2Column: return number(d.offset2);
    case Length2Column: return number(d.length2);
    default: return QVariant();
    }
}

QVariant DifferencePane::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case KindColumn: return tr("类型");
    case Offset1Column: return tr("偏移1");
    case Length1Column: return tr("长度1");
    case Offset2Column: return tr("偏移2");
    case Length2Column: return tr("长度2");
    default: return QVariant();
    }
}

// The popup opens anywhere in the view. The carry actions need a row under the pointer, and export
// needs at least one shown row. toSide names the file made equal: 1 for file 2, 0 for file 1.
void DifferencePane::showPopup(const QPoint& at)
{
    const QModelIndex row = m_view->indexAt(at);
    QMenu menu(m_view);
    menu.setObjectName(QStringLiteral("differencePopup"));
    QAction* toSecond = menu.addAction(tr("使文件2与文件1相同(&2)"));
    QAction* toFirst = menu.addAction(tr("使文件1与文件2相同(&1)"));
    toSecond->setEnabled(row.isValid());
    toFirst->setEnabled(row.isValid());
    menu.addSeparator();
    QAction* exportList = menu.addAction(tr("导出列表(&E)..."));
    exportList->setEnabled(rowCount() > 0);
    // exec blocks until the menu closes; a dismissed menu returns null, which matches none of the
    // actions.
    QAction* chosen = menu.exec(m_view->viewport()->mapToGlobal(at));
    if (chosen == toSecond)
        emit carryRequested(row.row(), 1);
    else if (chosen == toFirst)
        emit carryRequested(row.row(), 0);
    else if (chosen == exportList)
        emit exportRequested();
}
