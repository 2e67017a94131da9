// own
#include "search/ui/findresultspane.h"
#include "frame/globalsettings.h"
#include "frame/ui/mainframe.h"

// Qt
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

// standard
#include <cinttypes>
#include <cstdio>

namespace {

// A row of the list with what a click needs. The record pointer is used
// only while the stamp still matches the engine's binding.
class ResultItem : public QTreeWidgetItem {
public:
    ResultItem(const QStringList& texts, SearchEngine* engine, const FindResult* record, uint64_t stamp)
        : QTreeWidgetItem(texts, QTreeWidgetItem::UserType), engine(engine), record(record), stamp(stamp), offset(record->hit.start)
    {
    }
    SearchEngine* engine;
    const FindResult* record;
    uint64_t stamp;
    int64_t offset;  // kept for reformatting after the record is gone
};

QString offsetText(int64_t offset)
{
    char text[32];
    std::snprintf(text, sizeof text, globalSettings().isOffsetInHex != 0 ? "%08" PRIX64 : "%08" PRId64, offset);
    return QString::fromLatin1(text);
}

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
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { activateRow(item); });
    if (auto* frame = qobject_cast<CMainFrame*>(parent))
        connect(frame, &CMainFrame::offsetRadixReformat, this, &FindResultsPane::reformatOffsets);
}

void FindResultsPane::clear()
{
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
    const uint64_t old = it->second.stamp;
    it->second.stamp = m_nextStamp++;
    if (m_list == nullptr)
        return;
    // Grey the rows that just lost their record; one pass, only when an engine lets go.
    for (int i = 0, n = m_list->topLevelItemCount(); i < n; ++i) {
        auto* item = static_cast<ResultItem*>(m_list->topLevelItem(i));
        if (item->type() == QTreeWidgetItem::UserType && item->engine == engine && item->stamp == old) {
            item->record = nullptr;
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
}

QTreeWidgetItem* FindResultsPane::makeItem(const FindResultRow& row)
{
    const QStringList texts{QString::fromStdString(row.number), QString::fromStdString(row.text)};
    if (row.record == nullptr || row.record->window == nullptr)
        return new QTreeWidgetItem(texts);
    SearchEngine* engine = row.record->window;
    auto* item = new ResultItem(texts, engine, row.record, binding(engine).stamp);
    return item;
}

void FindResultsPane::addRows(const std::vector<FindResultRow>& rows)
{
    if (m_list == nullptr || rows.empty())
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const FindResultRow& row : rows)
        items.append(makeItem(row));
    m_list->addTopLevelItems(items);
    m_list->scrollToItem(items.back());
}

void FindResultsPane::activateRow(QTreeWidgetItem* item)
{
    if (item == nullptr || item->type() != QTreeWidgetItem::UserType)
        return;
    auto* row = static_cast<ResultItem*>(item);
    auto it = m_bindings.find(row->engine);
    if (row->record == nullptr || it == m_bindings.end() || it->second.stamp != row->stamp)
        return;
    // Copies: the calls below may end up freeing the binding's window.
    const FindResult result = *row->record;
    QPointer<QWidget> window = it->second.window;
    const std::function<void()> after = it->second.afterActivate;
    row->engine->activateResult(result);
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
    if (m_list == nullptr)
        return;
    for (int i = 0, n = m_list->topLevelItemCount(); i < n; ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->type() == QTreeWidgetItem::UserType)
            item->setText(1, offsetText(static_cast<ResultItem*>(item)->offset));
    }
}
