// own
#include "core/replacerunsimage.h"

// standard
#include <algorithm>
#include <cstring>

namespace {

// Old bytes are read in one go when they lie within this much of the bytes
// asked for; farther apart (a short read across long deleted runs) each
// stretch between runs is read alone.
constexpr int64_t kGatherSlack = 65536;

}  // namespace

ReplaceRunsImage::ReplaceRunsImage(const ReplaceRunTable& table, const uint8_t* replacement,
                                   int64_t replacementLength, std::vector<std::unique_ptr<Piece>> oldPieces)
    : m_table(table), m_replacement(replacement), m_replacementLength(replacementLength),
      m_pieces(std::move(oldPieces)), m_oldStart(table.empty() ? 0 : table.start(0))
{
    m_pieceStarts.reserve(m_pieces.size() + 1);
    int64_t at = m_oldStart;
    for (const auto& piece : m_pieces) {
        m_pieceStarts.push_back(at);
        at += piece->length();
    }
    m_pieceStarts.push_back(at);
    m_newEnd = table.empty() ? m_oldStart : table.oldEnd() + shiftAfter(table.size() - 1);
}

std::vector<std::unique_ptr<Piece>> ReplaceRunsImage::takePieces()
{
    m_pieceStarts.assign(1, m_oldStart);
    return std::move(m_pieces);
}

int64_t ReplaceRunsImage::newStart(size_t index) const
{
    return m_table.start(index) + m_table.matchesBefore(index) * m_replacementLength - m_table.removedBefore(index);
}

int64_t ReplaceRunsImage::newEnd(size_t index) const
{
    return m_table.start(index) + m_table.matchesBefore(index + 1) * m_replacementLength
           - m_table.removedBefore(index);
}

int64_t ReplaceRunsImage::shiftAfter(size_t index) const
{
    return m_table.matchesBefore(index + 1) * m_replacementLength - m_table.removedBefore(index + 1);
}

size_t ReplaceRunsImage::runAt(int64_t position) const
{
    // The runs' new starts never decrease; runs that begin at one place (an
    // empty replacement of touching runs) leave nothing before the last.
    size_t low = 0;
    size_t high = m_table.size();
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (newStart(middle) <= position)
            low = middle;
        else
            high = middle;
    }
    return low;
}

int64_t ReplaceRunsImage::oldPosition(int64_t position, bool asEnd) const
{
    const size_t index = runAt(position);
    if (position < newEnd(index)) {
        // A replacement byte needs no old byte: the old bytes before the
        // run end at its start, those after it begin at its end.
        const ReplaceRun run = m_table[index];
        return asEnd ? run.start : run.start + (run.end - run.start + 1) * run.factor;
    }
    return position - shiftAfter(index) + (asEnd ? 1 : 0);
}

void ReplaceRunsImage::read(int64_t offset, int64_t count, uint8_t* out) const
{
    if (count <= 0 || m_table.empty())
        return;
    int64_t position = m_oldStart + offset;
    const int64_t end = position + count;
    // The old bytes under the whole read, fetched at once when they lie
    // together: a save reads a megabyte at a time across thousands of runs.
    const int64_t oldFrom = oldPosition(position, false);
    const int64_t oldSpan = std::max<int64_t>(0, oldPosition(end - 1, true) - oldFrom);
    std::vector<uint8_t> gathered;
    if (oldSpan > 0 && oldSpan <= count + kGatherSlack) {
        gathered.resize(static_cast<size_t>(oldSpan));
        readOld(oldFrom, oldSpan, gathered.data());
    }
    auto copyOld = [&](int64_t oldOffset, int64_t length, uint8_t* to) {
        if (!gathered.empty() && oldOffset >= oldFrom && oldOffset + length <= oldFrom + oldSpan)
            std::memcpy(to, gathered.data() + (oldOffset - oldFrom), static_cast<size_t>(length));
        else
            readOld(oldOffset, length, to);
    };

    size_t index = runAt(position);
    const size_t runs = m_table.size();
    while (position < end) {
        if (position < newEnd(index)) {
            const int64_t take = std::min(end, newEnd(index)) - position;
            fillReplacement(position - newStart(index), take, out);
            position += take;
            out += take;
            continue;
        }
        const int64_t gapEnd = index + 1 < runs ? newStart(index + 1) : m_newEnd;
        const int64_t take = std::min(end, gapEnd) - position;
        if (take > 0) {
            copyOld(position - shiftAfter(index), take, out);
            position += take;
            out += take;
        }
        if (position == gapEnd && index + 1 < runs)
            ++index;
        else if (take <= 0)
            break;  // cannot happen: the read stays inside the stretch
    }
}

void ReplaceRunsImage::readOld(int64_t oldOffset, int64_t count, uint8_t* out) const
{
    auto after = std::upper_bound(m_pieceStarts.begin(), m_pieceStarts.end(), oldOffset);
    if (after == m_pieceStarts.begin())
        return;
    size_t index = static_cast<size_t>(after - m_pieceStarts.begin()) - 1;
    while (count > 0 && index < m_pieces.size()) {
        const int64_t within = oldOffset - m_pieceStarts[index];
        const int64_t take = std::min(count, m_pieces[index]->length() - within);
        m_pieces[index]->readCopyWithBatches(within, take, -1, out);
        out += take;
        oldOffset += take;
        count -= take;
        ++index;
    }
}

void ReplaceRunsImage::fillReplacement(int64_t phase, int64_t count, uint8_t* out) const
{
    int64_t within = phase % m_replacementLength;
    while (count > 0) {
        const int64_t take = std::min(count, m_replacementLength - within);
        std::memcpy(out, m_replacement + within, static_cast<size_t>(take));
        out += take;
        count -= take;
        within = 0;
    }
}
