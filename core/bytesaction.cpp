// own
#include "core/bytesaction.h"
#include "core/datasource.h"
#include "core/filepiece.h"
#include "core/fillpiece.h"
#include "core/memorypiece.h"

// standard
#include <algorithm>
#include <cstring>

// The record's length is the size of the copy it owns.
BytesAction::BytesAction(HexEditModel& window, EditKind kind, int64_t offset, std::vector<uint8_t> data,
                         int64_t replacedLength)
    : EditAction(window, kind, offset, static_cast<int64_t>(data.size()), replacedLength), m_data(std::move(data))
{
}

BytesAction::BytesAction(HexEditModel& window, EditKind kind, int64_t offset, platform::FileHandle handle,
                         int64_t length, int64_t replacedLength)
    : EditAction(window, kind, offset, length, replacedLength),
      m_handle(std::make_unique<platform::FileHandle>(std::move(handle)))
{
}

// The length is fill.count, and only the single byte is kept: m_data stays empty.
BytesAction::BytesAction(HexEditModel& window, EditKind kind, int64_t offset, FillBytes fill, int64_t replacedLength)
    : EditAction(window, kind, offset, fill.count, replacedLength), m_fill(fill.value)
{
}

std::unique_ptr<Piece> BytesAction::makePiece(int64_t from, int64_t count) const
{
    // Fill is checked before the handle and memory last, the same order as in copyBytes. from
    // means nothing to a fill.
    if (m_fill.has_value())
        return std::make_unique<FillPiece>(*m_fill, count);
    if (m_handle != nullptr)
        return std::make_unique<FilePiece>(m_handle.get(), from, count);
    // Here from is an index into m_data.
    return std::make_unique<MemoryPiece>(m_data.data() + from, count);
}

PieceChain::PieceList BytesAction::pieceList(std::unique_ptr<Piece> piece)
{
    PieceChain::PieceList list;
    list.push_back(std::move(piece));
    return list;
}

bool BytesAction::copyBytes(int64_t from, int64_t count, uint8_t* out) const
{
    if (m_fill.has_value()) {
        // A fill ignores from and writes count copies of its byte.
        std::memset(out, *m_fill, static_cast<size_t>(count));
        return true;
    }
    if (m_handle == nullptr) {
        std::memcpy(out, m_data.data() + from, static_cast<size_t>(count));
        return true;
    }
    // The handle is read at file offset from. A short read counts as failure: 10 bytes asked and 8
    // read gives false.
    return readAtHandle(m_handle.get(), out, from, count) == count;
}

bool BytesAction::writeBytes(DataSource& target, int64_t from, int64_t count, int64_t at) const
{
    // An empty count succeeds without touching target, because DataSource::writeAt returns false
    // for a length of 0 or less.
    if (count <= 0)
        return true;
    // Bytes in memory go out in one write with no staging.
    if (m_handle == nullptr && !m_fill.has_value())
        return target.writeAt(m_data.data() + from, at, count);
    constexpr int64_t kBlock = 1048576;
    // File and fill bytes pass through a block of at most 1 MiB, sized to count when count is
    // smaller. For example, 2.5 MiB goes as 1 MiB, 1 MiB, then 0.5 MiB.
    std::vector<uint8_t> block(static_cast<size_t>(std::min(count, kBlock)));
    for (int64_t done = 0; done < count;) {
        const int64_t take = std::min(kBlock, count - done);
        // The loop stops at the first failed read or write, and the blocks written before it stay
        // in target.
        if (!copyBytes(from + done, take, block.data()) || !target.writeAt(block.data(), at + done, take))
            return false;
        done += take;
    }
    return true;
}
