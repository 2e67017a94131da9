#pragma once
// DocumentSummarizer: keeps a document's DataSummary current without a
// progress display or a blocked window. Counting runs on a SummaryWorker in
// batches of at least 64 MiB, the groups around the view first, a batch
// growing while batches end quickly (holes and fills cost no reading, and a
// 100 GiB sparse file must not take thousands of rounds); each batch's
// counts are stored on the interface thread, where the summary lives. An
// edit notice shifts the summary and drops only the groups it touched, and
// the counting goes on for those.
//
// The worker reads the document through a DocumentReader; the model stops
// it before every change (changewatch::setBeforeChange), and a batch that
// was read before a change is refused when it comes back (its generation).
//
// A disk document is summarised over the whole device (its offsets are
// device offsets), the shown sector with its edits laid over the device's
// bytes; a change counts again only the sectors shown before and after it.
//
// Owned by the hex edit frame; UI thread only. The model may go first: the
// stop call the model holds keeps the worker alive and only stops it.

// own
#include "stats/datasummary.h"

// Qt
#include <QObject>

// standard
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class HexEditModel;
class SummaryWorker;
struct EditNotice;

class DocumentSummarizer : public QObject {
    Q_OBJECT
public:
    static constexpr int64_t kBatchBytes = int64_t{64} << 20;
    static constexpr int64_t kMaxBatchBytes = int64_t{16} << 30;

    explicit DocumentSummarizer(HexEditModel& model, QObject* parent = nullptr);
    ~DocumentSummarizer() override;

    const DataSummary& summary() const { return m_summary; }
    // Counting runs only while enabled (the strip or a pane shows the summary).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The offset whose groups are counted first (the top of the view).
    void setFocusOffset(int64_t offset) { m_focus = offset; }
    // The model's notice, passed on by the view's pane.
    void documentEdited(const EditNotice& notice);
    // Whether a batch is being counted.
    bool isCounting() const { return m_counting; }

signals:
    // The summary changed: counts were stored, or an edit moved or dropped some.
    void summaryChanged();

private:
    void startBatch();
    void diskEdited();
    void workerStopped();
    void batchDone(uint64_t batch, std::vector<DataSummary::GroupCount> counts);

    HexEditModel& m_model;
    DataSummary m_summary;
    std::shared_ptr<SummaryWorker> m_worker;
    int64_t m_knownSize = 0;
    bool m_disk = false;         // summarises the whole device, sector range by sector range
    int64_t m_knownBase = 0;     // the device offset of the sector shown, for a disk
    int64_t m_focus = 0;
    int64_t m_batchBytes = kBatchBytes;
    std::chrono::steady_clock::time_point m_batchStart;
    uint64_t m_batch = 0;
    bool m_enabled = false;
    bool m_counting = false;
};
