// own
#include "core/replacerunsedit.h"
#include "core/datasource.h"
#include "core/hexeditmodel.h"
#include "core/replacerunspiece.h"

// standard
#include <algorithm>
#include <utility>

// The base class keeps the replacement (m_data, m_length). complete(nullptr) then builds the
// growth table and the repeated buffer for runs with no cancel.
ReplaceRunsEdit::ReplaceRunsEdit(HexEditModel& window, std::vector<uint8_t> replacement, int64_t foundLength,
                                 std::vector<ReplaceRun> runs)
    : BytesAction(window, EditKind::ReplaceAll, 0, std::move(replacement), foundLength),
      m_list(std::make_shared<ReplaceRunsList>())
{
    m_list->runs = std::move(runs);
    m_list->replacementLength = m_length;
    m_list->foundLength = foundLength;
    complete(nullptr);
}

void ReplaceRunsEdit::prepare(std::vector<ReplaceRun> runs, const std::atomic<bool>* cancel)
{
    // New runs invalidate the built list, so m_completed is cleared to make complete() rebuild it.
    m_list->runs = std::move(runs);
    m_completed = false;
    complete(cancel);
}

void ReplaceRunsEdit::complete(const std::atomic<bool>* cancel)
{
    // Builds the list once; later calls do nothing until prepare() clears the flag.
    if (m_completed)
        return;
    m_completed = true;
    std::vector<ReplaceRun>& runs = m_list->runs;
    // From the last run to the first: a cancel keeps the runs at the end.
    int64_t largestFactor = 1;
    bool single = true;
    // Walks the runs backwards. When a cancel is seen at i > 0, the runs before i are erased, so
    // of 10 runs a cancel at i = 6 keeps runs 6..9. largestFactor and single have then been worked
    // out over exactly the kept runs.
    for (size_t i = runs.size(); i-- > 0;) {
        largestFactor = std::max(largestFactor, runs[i].factor);
        single = single && runs[i].factor == 1 && runs[i].end - runs[i].start + 1 == m_replacedLength;
        if (cancel != nullptr && cancel->load() && i > 0) {
            runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    m_list->growthBefore.clear();
    // One growth entry per run, plus the total. With a 3-byte replacement, a run of 5-byte matches
    // with factor 2 and then one 4-byte match, the entries are 0, -4 and -5.
    if (!single) {
        // Matches of a pattern with alternatives may differ in length.
        m_list->growthBefore.reserve(runs.size() + 1);
        int64_t growth = 0;
        for (const ReplaceRun& run : runs) {
            m_list->growthBefore.push_back(growth);
            growth += (m_length - (run.end - run.start + 1)) * run.factor;
        }
        m_list->growthBefore.push_back(growth);
    }
    // Every run takes the first length x factor bytes of one buffer.
    std::vector<uint8_t>& repeated = m_list->replacement;
    // A largest factor of 3 and replacement "ab" give "ababab". A run of factor f takes the first
    // m_length × f bytes.
    repeated.clear();
    repeated.reserve(static_cast<size_t>(m_length * largestFactor));
    for (int64_t i = 0; i < largestFactor; ++i)
        repeated.insert(repeated.end(), m_data.begin(), m_data.begin() + m_length);
}

std::vector<ModifyAreaList::Change> ReplaceRunsEdit::changes() const
{
    std::vector<ModifyAreaList::Change> changes;
    changes.reserve(m_list->runs.size());
    // Listed from the last run to the first. Each change holds the run's start, its last inserted
    // byte (-1 when nothing is inserted), and the count of bytes removed.
    for (size_t i = m_list->runs.size(); i-- > 0;) {
        const ReplaceRun& run = m_list->runs[i];
        const int64_t removed = (run.end - run.start + 1) * run.factor;
        const int64_t inserted = m_length * run.factor;
        changes.push_back({run.start, inserted > 0 ? run.start + inserted - 1 : -1, removed});
    }
    return changes;
}

void ReplaceRunsEdit::apply()
{
    const std::vector<ReplaceRun>& runs = m_list->runs;
    if (runs.empty())
        return;
    // On a redo, the swap made on the first apply is played again instead of building a new
    // stretch.
    if (m_swap.made()) {
        m_swap.reapply(m_window.chain());
    } else {
        PieceChain& chain = m_window.chain();
        const int64_t first = runs.front().start;
        // One past the last matched byte of the last run, in positions before the replacement.
        const int64_t last = runs.back().start + (runs.back().end - runs.back().start + 1) * runs.back().factor;
        int64_t from = 0;
        int64_t length = 0;
        // Widens the span to whole pieces, because ReplacedStretch::make needs piece borders at
        // both ends.
        chain.wholePiecesAround(first, last - first, from, length);
        auto stretch = ReplacedStretch::make(chain, from, length, m_list);
        PieceChain::PieceList pieces;
        // When every byte is replaced by nothing, the span is removed with no piece in its place.
        if (stretch->length() > 0)
            pieces.push_back(std::make_unique<ReplaceRunsPiece>(std::move(stretch)));
        m_swap.replaceWhole(chain, from, length, std::move(pieces));
    }
    m_window.modifyAreas().addAll(changes());
    m_window.syncSizeWithChain();
    m_window.refreshCache();
    m_window.noteChange(runs.front().start, -1);
}

std::pair<int64_t, int64_t> ReplaceRunsEdit::changedSpan() const
{
    const std::vector<ReplaceRun>& runs = m_list->runs;
    if (runs.empty())
        return {0, -1};
    // The inclusive span of matched bytes; {0, -1} when there are no runs.
    return {runs.front().start, runs.back().start + (runs.back().end - runs.back().start + 1) * runs.back().factor - 1};
}

void ReplaceRunsEdit::revert()
{
    if (m_list->runs.empty())
        return;
    // Puts the pieces saved by the swap back. Nothing happens with no runs, because apply() made
    // no swap then.
    swapOut();
    settleChain();
    m_window.noteChange(m_list->runs.front().start, -1);
}

bool ReplaceRunsEdit::writeInPlace(DataSource& target)
{
    const std::vector<ReplaceRun>& runs = m_list->runs;
    // On a disk, the runs are written into the sector by rewriteSector. On a file, each run is
    // written at run.start + m_base, and the first failed write returns false.
    if (target.disk() != nullptr) {
        return rewriteSector(target, [&](uint8_t* sector, int64_t sectorSize) {
            for (const ReplaceRun& run : runs) {
                // Each run writes as many bytes as its matches covered, taken from the start of
                // the repeated buffer. The count is cut off at the sector's end, and a run
                // starting past the sector gets a count ≤ 0 and is skipped.
                const int64_t count = std::min((run.end - run.start + 1) * run.factor, sectorSize - run.start);
                if (count > 0)
                    std::copy_n(m_list->replacement.data(), count, sector + run.start);
            }
        });
    }
    for (const ReplaceRun& run : runs) {
        const int64_t count = (run.end - run.start + 1) * run.factor;
        if (count > 0 && !target.writeAt(m_list->replacement.data(), run.start + m_base, count))
            return false;
    }
    return true;
}
