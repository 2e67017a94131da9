// own
#include "core/replacerunsedit.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"
#include "core/replacerunsimage.h"
#include "core/replacerunspiece.h"

// standard
#include <algorithm>
#include <utility>

ReplaceRunsEdit::ReplaceRunsEdit(HexEditModel& window, std::vector<uint8_t> replacement, int64_t foundLength,
                                 std::vector<ReplaceRun> runs)
    : BytesAction(window, EditKind::ReplaceAll, 0, std::move(replacement), foundLength)
{
    m_runs.assign(runs);
}

// Out of line: the image's type is complete here.
ReplaceRunsEdit::~ReplaceRunsEdit() = default;

void ReplaceRunsEdit::prepare(const std::vector<ReplaceRun>& runs, const std::atomic<bool>* cancel)
{
    // From the last run to the first: a cancel keeps the runs at the end.
    size_t from = 0;
    for (size_t i = runs.size(); cancel != nullptr && i-- > 1;) {
        if (cancel->load(std::memory_order_relaxed)) {
            from = i;
            break;
        }
    }
    m_runs.assign(runs, from);
}

int64_t ReplaceRunsEdit::sizeChange() const
{
    return m_runs.totalMatches() * m_length - m_runs.removedBefore(m_runs.size());
}

ModifyAreaList::Change ReplaceRunsEdit::highlightChange(size_t fromEnd) const
{
    // From the last run to the first, the order the highlight list takes
    // fastest; each run's old start is still its start then.
    const size_t i = m_runs.size() - 1 - fromEnd;
    const int64_t factor = m_runs.matchesBefore(i + 1) - m_runs.matchesBefore(i);
    const int64_t removed = m_runs.removedBefore(i + 1) - m_runs.removedBefore(i);
    const int64_t inserted = m_length * factor;
    const int64_t start = m_runs.start(i);
    return {start, inserted > 0 ? start + inserted - 1 : -1, removed};
}

void ReplaceRunsEdit::apply()
{
    if (m_runs.empty())
        return;
    PieceChain& chain = m_window.chain();
    const int64_t first = m_runs.start(0);
    m_areasBefore = m_window.modifyAreas().areas();
    m_image = std::make_shared<ReplaceRunsImage>(m_runs, m_data.data(), m_length,
                                                 chain.takeRange(first, m_runs.oldEnd() - first));
    if (m_image->length() > 0) {
        std::vector<std::unique_ptr<Piece>> view;
        view.push_back(std::make_unique<ReplaceRunsPiece>(m_image, 0, m_image->length()));
        chain.insertPieces(std::move(view), first);
    }
    m_window.modifyAreas().addEach(m_runs.size(), [this](size_t fromEnd) { return highlightChange(fromEnd); });
    m_window.syncSizeWithChain();
    m_window.refreshCache();
    m_window.noteChange(first, -1);
}

void ReplaceRunsEdit::revert()
{
    if (!swapOut())
        m_window.rebuild();
    m_image.reset();
    m_areasBefore = {};
}

bool ReplaceRunsEdit::swapOut()
{
    if (m_image == nullptr || m_runs.empty())
        return false;
    PieceChain& chain = m_window.chain();
    // Later records are undone by now, but an undone insert may have left
    // the view cut in two; anything else in the stretch means the chain
    // was rebuilt some other way, and the safe answer is a replay.
    const int64_t first = m_image->start();
    const int64_t end = first + m_image->length();
    int64_t at = first;
    int64_t pieceStart = 0;
    for (Piece* piece = chain.pieceAt(first, &pieceStart); at < end; piece = piece->next()) {
        const auto* view = dynamic_cast<const ReplaceRunsPiece*>(piece);
        if (view == nullptr || view->image() != m_image.get() || !piece->batches().empty()
            || (at == first && pieceStart != first))
            return false;
        at += piece->length();
    }
    if (at != end)
        return false;
    chain.takeRange(first, end - first);
    chain.insertPieces(m_image->takePieces(), first);
    m_window.modifyAreas().assign(std::move(m_areasBefore));
    m_window.syncSizeWithChain();
    m_window.refreshCache();
    m_window.noteChange(first, -1);
    return true;
}

bool ReplaceRunsEdit::writeRepeated(DataSource& target, int64_t count, int64_t at) const
{
    for (int64_t k = 0; k < count; ++k) {
        if (!writeBytes(target, 0, m_length, at + k * m_length))
            return false;
    }
    return true;
}

bool ReplaceRunsEdit::writeInPlace(DataSource& target)
{
    // In place only when a match and its replacement are equally long.
    if (target.disk() != nullptr) {
        bool copied = true;
        bool written = rewriteSector(target, [&](uint8_t* sector, int64_t sectorSize) {
            for (const ReplaceRun& run : m_runs) {
                for (int64_t k = 0; k < run.factor; ++k) {
                    const int64_t at = run.start + k * m_length;
                    const int64_t count = std::min(m_length, sectorSize - at);
                    if (count > 0 && !copyBytes(0, count, sector + at))
                        copied = false;
                }
            }
        });
        return written && copied;
    }
    for (const ReplaceRun& run : m_runs) {
        if (!writeRepeated(target, run.factor, run.start + m_base))
            return false;
    }
    return true;
}
