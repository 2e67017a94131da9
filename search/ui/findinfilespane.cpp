// own
#include "search/ui/findinfilespane.h"
#include "resources/commandids.h"

// Qt
#include <QCoreApplication>
#include <QPoint>

FindInFilesPane::FindInFilesPane()
    : TreeListPane(pane::FindInFiles, "findInFilesTree",
                   {{QCoreApplication::translate("FindInFilesPane", "结果"), 400},
                    {QCoreApplication::translate("FindInFilesPane", "索引"), 60}})
{
    // The connection's context is the tree, not the pane, so the connection is kept and cut in the
    // destructor; a double click can then never reach a destroyed pane.
    m_doubleClick = QObject::connect(tree(), &CTreeListCtrl::leftDoubleClick, tree(),
                                     [this](CTreeListItem* item, const QPoint&) { activateItem(item); });
}

FindInFilesPane::~FindInFilesPane() { QObject::disconnect(m_doubleClick); }

void FindInFilesPane::frameClosing() { clear(); }

void FindInFilesPane::clear()
{
    // The rows go before the hits they point into.
    tree()->deleteAllItems();
    m_records.clear();
    m_hits.clear();
}

void FindInFilesPane::fill(const std::vector<FilesPaneItem>& items)
{
    CTreeListCtrl* list = tree();
    // Drawing is suspended for the whole batch and resumed at the end.
    list->setRedraw(false);
    CTreeListItem* parent = nullptr;
    for (const FilesPaneItem& item : items) {
        // A row that is not top-level goes under the latest top-level row; before there is one,
        // its parent is null and it lands at the top level.
        CTreeListItem* row = list->insertItem(QString::fromStdString(item.text), item.topLevel ? nullptr : parent);
        if (item.topLevel)
            parent = row;
        if (!item.index.empty())
            list->setItemText(row, 1, QString::fromStdString(item.index));
        if (item.file != nullptr) {
            m_records.push_back(HitRecord{item.file, item.hitIndex});
            // The item data is the record count after the push, which is the index + 1; the first
            // hit row gets 1, and 0 keeps meaning a row with no hit.
            list->setItemData(row, static_cast<uint32_t>(m_records.size()));
        }
        list->expand(row);
    }
    list->setRedraw(true);
}

void FindInFilesPane::activateItem(CTreeListItem* item)
{
    if (item == nullptr || !m_openHit)
        return;
    const uint32_t number = tree()->itemData(item);
    // Rows with no hit, or with a number beyond the records, do nothing.
    if (number == 0 || number > m_records.size())
        return;
    const HitRecord& record = m_records[number - 1];
    if (record.index < 0 || static_cast<size_t>(record.index) >= record.file->hits.size())
        return;
    // Copies: opening the file may run a find in files' own clear() later on.
    const std::string path = record.file->path;
    const SearchHit hit = record.file->hits[static_cast<size_t>(record.index)];
    m_openHit(path, hit);
}
