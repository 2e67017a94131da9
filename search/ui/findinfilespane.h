#pragma once
// FindInFilesPane: the pane of the find and replace in files results
// ("findInFilesTree": the result and its index). The jobs compute the rows
// (filesjobs.h) and hand them over through fill(); the pane only shows them.
//
// The FileHits list of the last find in files lives here, because its hit
// rows point into it: it is freed when a new run of either kind empties the
// pane. A double click on a hit row hands the file and the hit to the open
// handler (the frame opens the file, or activates its window, and selects
// the hit); other rows do nothing. The rows are not kept past the session:
// the list is emptied when the main window closes. UI thread only.

// own
#include "search/filehits.h"
#include "search/filesjobs.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistpane.h"

// Qt
#include <QMetaObject>

// standard
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FindInFilesPane : public TreeListPane, public FilesResultsTree {
public:
    using OpenHit = std::function<void(const std::string& path, const SearchHit& hit)>;

    FindInFilesPane();
    ~FindInFilesPane() override;
    void frameClosing() override;

    // Empties the list and frees the hits it pointed into: a new run starts.
    void clear();
    // The list a find in files fills; it stays until the next clear().
    std::vector<FileHits>& hitList() { return m_hits; }
    void setOpenHit(OpenHit open) { m_openHit = std::move(open); }
    // What a double click on item does; also for tests.
    void activateItem(CTreeListItem* item);

    // FilesResultsTree
    void fill(const std::vector<FilesPaneItem>& items) override;

private:
    struct HitRecord {
        const FileHits* file = nullptr;
        int32_t index = 0;
    };

    std::vector<FileHits> m_hits;
    std::vector<HitRecord> m_records;  // a hit row's item data is its record's number + 1
    OpenHit m_openHit;
    QMetaObject::Connection m_doubleClick;
};
