// own
#include "search/ui/findresultspane.h"
#include "frame/globalsettings.h"
#include "frame/ui/mainframe.h"

// Qt
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>

namespace {

QString offsetText(int64_t offset)
{
    return QString::fromStdString(SearchEngine::offsetText(offset, globalSettings().isOffsetInHex != 0));
}

// A row that carries a result. Its address is formatted when it is drawn
// (so a change of radix costs nothing), and it asks the pane whether its
// record still exists before it is drawn or used.
class ResultItem : public QTreeWidgetItem {
public:
    ResultItem(const FindResultsPane& pane, const QString& number, const FindResult& result, uint64_t stamp)
        : QTreeWidgetItem(QTreeWidgetItem::UserType), pane(pane), number(number), result(result), stamp(stamp)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole)
            return column == 0 ? QVariant(number) : column == 1 ? QVariant(offsetText(result.hit.start)) : QVariant();
        if (role == Qt::ForegroundRole && !pane.isLive(this))
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return QTreeWidgetItem::data(column, role);
    }

    const FindResultsPane& pane;
    QString number;
    FindResult result;  // used only while the stamp matches its engine's
    uint64_t stamp;
};

}  // namespace

FindResultsPane* FindResultsPane::attach(CMainFrame* frame)
{
    if (frame == nullptr || frame->findResultsList() == nullptr)
        return nullptr;
    if (auto* pane = frame->findChild<FindResultsPane*>(QString(), Qt::FindDirectChildrenOnly))
        return pane;
    return new FindResultsPane(frame->findResultsList(), frame);
}

FindResultsPane::FindResultsPane(QTreeWidget* list, QObject* parent) : QObject(parent), m_list(list)
{
    setObjectName(QStringLiteral("findResultsPane"));
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &FindResultsPane::flush);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { activateRow(item); });
    if (auto* frame = qobject_cast<CMainFrame*>(parent))
        connect(frame, &CMainFrame::offsetRadixReformat, this, &FindResultsPane::reformatOffsets);
}

FindResultsPane::~FindResultsPane()
{
    // The rows refer to this pane; a list that stays must not keep them.
    clear();
}

void FindResultsPane::clear()
{
    m_flushTimer.stop();
    qDeleteAll(m_pending);
    m_pending.clear();
    if (m_list != nullptr)
        m_list->clear();
}

FindResultsPane::Binding& FindResultsPane::binding(SearchEngine* engine)
{
    Binding& entry = m_bindings[engine];
    if (entry.stamp == 0)
        entry.stamp = m_nextStamp++;
    return entry;
}

void FindResultsPane::bindEngine(SearchEngine* engine, QWidget* window, std::function<void()> afterActivate)
{
    Binding& entry = binding(engine);
    entry.window = window;
    entry.afterActivate = std::move(afterActivate);
}

void FindResultsPane::released(SearchEngine* engine)
{
    auto it = m_bindings.find(engine);
    if (it == m_bindings.end())
        return;
    it->second.stamp = m_nextStamp++;
    if (m_list != nullptr)
        m_list->viewport()->update();
}

bool FindResultsPane::isLive(const QTreeWidgetItem* item) const
{
    if (item == nullptr || item->type() != QTreeWidgetItem::UserType)
        return false;
    const auto* row = static_cast<const ResultItem*>(item);
    auto it = m_bindings.find(row->result.window);
    return it != m_bindings.end() && it->second.stamp == row->stamp;
}

// The one place that reads a FindResultRow.
QTreeWidgetItem* FindResultsPane::makeItem(const FindResultRow& row)
{
    if (!row.carriesResult())
        return new QTreeWidgetItem(QStringList{QString::fromStdString(row.number), QString::fromStdString(row.text)});
    return new ResultItem(*this, QString::fromStdString(row.number), row.result, binding(row.result.window).stamp);
}

void FindResultsPane::addRows(const std::vector<FindResultRow>& rows)
{
    if (m_list == nullptr || rows.empty())
        return;
    bool ends = false;
    for (const FindResultRow& row : rows) {
        m_pending.append(makeItem(row));
        ends = ends || !row.carriesResult();
    }
    if (ends || m_list->topLevelItemCount() + m_pending.size() <= kDirectRows)
        flush();
    else if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void FindResultsPane::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty() || m_list == nullptr)
        return;
    m_list->addTopLevelItems(m_pending);
    m_pending.clear();
    // The rows are appended, so their last one is the list's last.
    m_list->scrollToBottom();
}

void FindResultsPane::activateRow(QTreeWidgetItem* item)
{
    if (!isLive(item))
        return;
    auto* row = static_cast<ResultItem*>(item);
    const Binding& entry = m_bindings.at(row->result.window);
    // Copies: the calls below may end up freeing the binding's window.
    const FindResult result = row->result;
    QPointer<QWidget> window = entry.window;
    const std::function<void()> after = entry.afterActivate;
    result.window->activateResult(result);
    if (window != nullptr) {
        for (QWidget* w = window; w != nullptr; w = w->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                if (QMdiArea* area = sub->mdiArea())
                    area->setActiveSubWindow(sub);
                break;
            }
        }
    }
    if (after)
        after();
}

void FindResultsPane::reformatOffsets()
{
    if (m_list != nullptr)
        m_list->viewport()->update();
}
