// own
#include "core/replacedstretch.h"
#include "core/memorypiece.h"
#include "core/replacerunspiece.h"

// standard
#include <algorithm>
#include <utility>

// The new length is the old length plus the runs' total growth. The loop starts at the piece
// holding from, so from must fall on a piece border. Each piece is copied whole as a plain piece,
// except that a ReplaceRunsPiece is flattened into its own plain pieces. Its stretch is then kept
// in m_keep, because those pieces point into its buffer. A length of 0 copies no pieces.
std::shared_ptr<const ReplacedStretch> ReplacedStretch::make(const PieceChain& chain, int64_t from, int64_t length,
                                                             std::shared_ptr<const ReplaceRunsList> runs)
{
    auto stretch = std::make_shared<ReplacedStretch>();
    stretch->m_from = from;
    stretch->m_newLength = length + runs->sizeChange();
    stretch->m_runs = std::move(runs);
    int64_t start = 0;
    const Piece* piece = length > 0 ? chain.pieceAt(from, &start) : nullptr;
    for (int64_t done = 0; piece != nullptr && done < length; done += piece->length(), piece = piece->next()) {
        if (const auto* replaced = dynamic_cast<const ReplaceRunsPiece*>(piece)) {
            // Never a stretch over a stretch: its bytes become plain pieces.
            replaced->appendPlainPieces(stretch->m_old);
            stretch->m_keep.push_back(replaced->stretch());
        } else {
            std::unique_ptr<Piece> copy = piece->cloneEmpty();
            copy->initFrom(0, piece->length(), *piece);
            stretch->m_old.push_back(std::move(copy));
        }
    }
    // Several flattened pieces can show the same earlier stretch. Sorting and then unique keep it
    // only once.
    std::sort(stretch->m_keep.begin(), stretch->m_keep.end());
    stretch->m_keep.erase(std::unique(stretch->m_keep.begin(), stretch->m_keep.end()), stretch->m_keep.end());
    stretch->m_oldStarts.reserve(stretch->m_old.size());
    // Running starts of the old pieces: lengths 10, 4 and 6 give 0, 10 and 14. readOld and
    // appendOldPieces search these with upper_bound.
    int64_t at = 0;
    for (const std::unique_ptr<Piece>& old : stretch->m_old) {
        stretch->m_oldStarts.push_back(at);
        at += old->length();
    }
    return stretch;
}

// Each visit gets the kind of bytes, within (an offset in the replacement buffer or in the old
// bytes), take, and at, the offset of those bytes from the start of the request, which is where
// they go in the caller's output.
template <typename Visit>
void ReplacedStretch::walk(int64_t offset, int64_t count, Visit&& visit) const
{
    const ReplaceRunsList& list = *m_runs;
    const std::vector<ReplaceRun>& runs = list.runs;
    int64_t position = m_from + offset;  // in the document after the replacement
    const int64_t end = position + count;
    // The last run that starts at or before position (runs.size() for none).
    size_t low = 0;
    size_t high = runs.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (list.newStart(middle) <= position)
            low = middle + 1;
        else
            high = middle;
    }
    // runs.size() means position lies before every run, so the bytes there are old, unshifted
    // bytes.
    size_t run = low == 0 ? runs.size() : low - 1;
    while (position < end) {
        if (run != runs.size()) {
            const int64_t start = list.newStart(run);
            const int64_t replaced = list.replacementLength * runs[run].factor;
            // A run covers replacementLength × factor new bytes. A run at new position 100 with
            // length 3 and factor 2 covers 100..105; position 102 reads the buffer from within 2.
            if (position < start + replaced) {
                const int64_t take = std::min(end, start + replaced) - position;
                visit(true, position - start, take, position - m_from - offset);
                position += take;
                continue;
            }
        }
        // Old bytes, up to the next run.
        const size_t next = run == runs.size() ? 0 : run + 1;
        // After the last run, the old bytes reach the stretch's end.
        const int64_t nextStart = next < runs.size() ? list.newStart(next) : m_from + m_newLength;
        const int64_t take = std::min(end, nextStart) - position;
        if (take > 0) {
            // shift is the growth of every run up to and including this one. With foundLength 5,
            // replacementLength 3 and a single match at 100, shift is -2, so new position 110
            // reads old offset 112 - m_from.
            const int64_t shift = run == runs.size() ? 0 : list.growthUpTo(run + 1);
            visit(false, position - shift - m_from, take, position - m_from - offset);
            position += take;
        }
        // With no run left, nextStart is the stretch's end, so the walk stops there.
        if (position >= nextStart) {
            if (next >= runs.size())
                break;
            run = next;
        }
    }
}

bool ReplacedStretch::read(int64_t offset, int64_t count, uint8_t* out) const
{
    const uint8_t* replacement = m_runs->replacement.data();
    // Short stretches of old bytes close together (scattered runs) are read
    // in one go through a window rather than one store read each.
    std::vector<uint8_t> window;
    int64_t windowStart = 0;
    int64_t windowLength = 0;
    // The total length of the old bytes. It caps a window so that the window never reads past the
    // last old piece.
    const int64_t oldLength = m_oldStarts.empty() ? 0 : m_oldStarts.back() + m_old.back()->length();
    bool whole = true;
    walk(offset, count, [&](bool isReplacement, int64_t within, int64_t take, int64_t at) {
        if (isReplacement) {
            std::copy_n(replacement + within, take, out + at);
            return;
        }
        constexpr int64_t kWindow = 262144;
        // Stretches of 64 KiB or more are read straight into out; only shorter ones go through the
        // window.
        if (take >= kWindow / 4) {
            // readOld is called before whole is tested, so one short read does not stop the rest
            // of out from being filled.
            whole = readOld(within, take, out + at) && whole;
            return;
        }
        if (within < windowStart || within + take > windowStart + windowLength) {
            windowStart = within;
            // Enough for the rest of the request if old and new bytes keep pace.
            windowLength = std::min({kWindow, std::max(take, 2 * (count - at)), oldLength - within});
            window.resize(static_cast<size_t>(windowLength));
            whole = readOld(windowStart, windowLength, window.data()) && whole;
        }
        std::copy_n(window.data() + (within - windowStart), take, out + at);
    });
    return whole;
}

bool ReplacedStretch::readOld(int64_t oldOffset, int64_t count, uint8_t* out) const
{
    // The last start at or before oldOffset gives the old piece that holds it. With no old pieces,
    // index wraps to the largest size_t and the loop below never runs.
    size_t index = static_cast<size_t>(std::upper_bound(m_oldStarts.begin(), m_oldStarts.end(), oldOffset)
                                       - m_oldStarts.begin()) - 1;
    bool whole = true;
    while (count > 0 && index < m_old.size()) {
        const Piece& piece = *m_old[index];
        const int64_t within = oldOffset - m_oldStarts[index];
        const int64_t take = std::min(count, piece.length() - within);
        whole = piece.readCopyWithBatches(within, take, -1, out) && whole;
        out += take;
        oldOffset += take;
        count -= take;
        ++index;
    }
    // False also when the old pieces ran out before count bytes were read.
    return whole && count == 0;
}

void ReplacedStretch::appendPlainPieces(int64_t offset, int64_t count, PieceChain::PieceList& out) const
{
    const uint8_t* replacement = m_runs->replacement.data();
    // Replacement bytes become MemoryPieces over the buffer. Old bytes become trimmed clones of
    // the old pieces, so no result reads through this stretch.
    walk(offset, count, [&](bool isReplacement, int64_t within, int64_t take, int64_t) {
        if (isReplacement)
            out.push_back(std::make_unique<MemoryPiece>(replacement + within, take));
        else
            appendOldPieces(within, take, out);
    });
}

void ReplacedStretch::appendOldPieces(int64_t oldOffset, int64_t count, PieceChain::PieceList& out) const
{
    // The same search as readOld. Each old piece the range touches is cloned over just the part
    // requested.
    size_t index = static_cast<size_t>(std::upper_bound(m_oldStarts.begin(), m_oldStarts.end(), oldOffset)
                                       - m_oldStarts.begin()) - 1;
    while (count > 0 && index < m_old.size()) {
        const Piece& piece = *m_old[index];
        const int64_t within = oldOffset - m_oldStarts[index];
        const int64_t take = std::min(count, piece.length() - within);
        std::unique_ptr<Piece> part = piece.cloneEmpty();
        part->initFrom(within, take, piece);
        out.push_back(std::move(part));
        oldOffset += take;
        count -= take;
        ++index;
    }
}
