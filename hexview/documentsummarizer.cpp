// own
#include "hexview/documentsummarizer.h"
#include "core/changewatch.h"
#include "core/hexeditlistener.h"
#include "core/hexeditmodel.h"
#include "stats/disksummarysource.h"
#include "stats/summaryworker.h"

// Qt
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

// standard
#include <algorithm>
#include <utility>

DocumentSummarizer::DocumentSummarizer(HexEditModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_worker(std::make_shared<SummaryWorker>())
{
    m_disk = model.isDisk();
    m_knownSize = m_disk ? diskSummarySize(model) : model.size();
    m_knownBase = m_disk ? model.sectorBase() : 0;
    m_summary.reset(m_knownSize);
    // The model holds the worker, not this object: whichever goes first,
    // the other's call finds something alive.
    std::weak_ptr<SummaryWorker> worker = m_worker;
    QPointer<DocumentSummarizer> self(this);
    changewatch::setBeforeChange(model, [worker, self] {
        if (std::shared_ptr<SummaryWorker> alive = worker.lock())
            alive->stop();
        if (self)
            self->workerStopped();
    });
}

DocumentSummarizer::~DocumentSummarizer()
{
    // The model may be gone already (its pane keeps it in a member, this
    // object is a child widget's): only the worker is touched here.
    m_worker->stop();
}

void DocumentSummarizer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        startBatch();
    else {
        m_worker->stop();
        m_counting = false;
        ++m_batch;
    }
}

void DocumentSummarizer::documentEdited(const EditNotice& notice)
{
    if ((notice.flags & (EditNotice::BytesChanged | EditNotice::SizeChanged | EditNotice::Everything)) == 0)
        return;
    if (m_model.isDisk() != m_disk || (m_disk && diskSummarySize(m_model) != m_knownSize)) {
        // Another document in the same window (a disk opened in it): afresh.
        m_disk = m_model.isDisk();
        m_knownSize = m_disk ? diskSummarySize(m_model) : m_model.size();
        m_knownBase = m_disk ? m_model.sectorBase() : 0;
        m_summary.reset(m_knownSize);
        m_counting = false;
        ++m_batch;
        emit summaryChanged();
        startBatch();
        return;
    }
    if (m_disk) {
        diskEdited();
        return;
    }
    const int64_t newSize = m_model.size();
    const ChangeExtent extent = changewatch::noticeExtent(m_model);
    if (extent.exact() && extent.oldEnd <= m_knownSize && newSize - extent.newEnd == m_knownSize - extent.oldEnd) {
        m_summary.replaceRange(extent.first, extent.oldEnd, extent.newEnd);
    } else if ((notice.flags & EditNotice::Everything) || notice.first < 0) {
        m_summary.reset(newSize);
    } else {
        // Not one stretch known exactly: everything from the first changed byte on.
        m_summary.replaceRange(notice.first, m_knownSize, newSize);
    }
    m_knownSize = newSize;
    // A batch read before the change is stale: the model stopped its worker.
    m_counting = false;
    ++m_batch;
    emit summaryChanged();
    startBatch();
}

void DocumentSummarizer::diskEdited()
{
    // The summary covers the whole device, which keeps its size: only the
    // sectors shown before and after the change (edited, written, left or
    // reloaded) are counted again, each as an overwrite of itself.
    const int64_t sector = m_model.geometry().bytesPerSector;
    const int64_t base = m_model.sectorBase();
    m_summary.replaceRange(m_knownBase, m_knownBase + sector, m_knownBase + sector);
    if (base != m_knownBase)
        m_summary.replaceRange(base, base + sector, base + sector);
    m_knownBase = base;
    m_counting = false;
    ++m_batch;
    emit summaryChanged();
    startBatch();
}

void DocumentSummarizer::workerStopped()
{
    if (!m_counting)
        return;
    m_counting = false;
    ++m_batch;
    // The change that stopped the worker may end without a notice (a save
    // refused, a question cancelled): counting resumes once it is over.
    QTimer::singleShot(0, this, &DocumentSummarizer::startBatch);
}

void DocumentSummarizer::startBatch()
{
    if (!m_enabled || m_counting || m_summary.complete())
        return;
    std::vector<DataSummary::GroupWork> work = m_summary.takeWork(m_batchBytes, m_focus);
    if (work.empty())
        return;
    m_counting = true;
    m_batchStart = std::chrono::steady_clock::now();
    const uint64_t batch = ++m_batch;
    QPointer<DocumentSummarizer> self(this);
    SummarySource source;
    if (m_disk) {
        source = diskSummarySource(m_model);
        if (!source.read) {
            m_counting = false;
            return;  // the device cannot be read beside the document: no overview
        }
    }
    auto finished = [self, batch](std::vector<DataSummary::GroupCount>&& counts) {
        // On the worker's thread: hand the counts to the interface thread.
        auto shared = std::make_shared<std::vector<DataSummary::GroupCount>>(std::move(counts));
        QObject* target = self.data();
        if (target == nullptr)
            return;
        QMetaObject::invokeMethod(
            target,
            [self, batch, shared] {
                if (self)
                    self->batchDone(batch, std::move(*shared));
            },
            Qt::QueuedConnection);
    };
    if (m_disk)
        m_worker->start(std::move(source), std::move(work), m_summary.blockSize(), std::move(finished));
    else
        m_worker->start(m_model, std::move(work), m_summary.blockSize(), std::move(finished));
}

void DocumentSummarizer::batchDone(uint64_t batch, std::vector<DataSummary::GroupCount> counts)
{
    if (batch != m_batch)
        return;  // stopped or overtaken by an edit
    m_worker->stop();  // joins the thread, which has finished
    m_counting = false;
    // A batch that ended quickly (holes, fills) lets the next take more; one
    // that read for long gives back, so that an edit never waits on much.
    const auto took = std::chrono::steady_clock::now() - m_batchStart;
    if (took < std::chrono::milliseconds(50))
        m_batchBytes = std::min(m_batchBytes * 2, kMaxBatchBytes);
    else if (took > std::chrono::milliseconds(250))
        m_batchBytes = std::max(m_batchBytes / 2, kBatchBytes);
    bool stored = false;
    for (DataSummary::GroupCount& count : counts)
        stored = m_summary.store(std::move(count)) || stored;
    if (stored)
        emit summaryChanged();
    startBatch();
}
