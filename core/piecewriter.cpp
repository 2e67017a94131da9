// own
#include "core/piecewriter.h"
#include "core/piece.h"
#include "core/replacementfile.h"
#include "core/sectorpiece.h"
#include "platform/file.h"

// standard
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int64_t kBlock = 1048576;
// A file's unchanged bytes from this length on go to the kernel's copy; a
// shorter stretch costs less read through the window than a call of its own.
constexpr int64_t kKernelCopyMin = 65536;
// Pieces of one file this close behind each other count as reading forward.
constexpr int64_t kForwardGap = 65536;

// True when the piece reads its bytes from a file (not from memory, not
// from a disk's sectors).
bool readsFile(const Piece& piece)
{
    return piece.handle() != nullptr && dynamic_cast<const SectorPiece*>(&piece) == nullptr;
}

// True when the piece's bytes are a file's bytes as they are: read from a
// file, no transforms to apply.
bool isPlainFileBytes(const Piece& piece) { return readsFile(piece) && piece.batches().empty(); }

}  // namespace

PieceWriter::PieceWriter(ReplacementFile& file) : m_file(file), m_gathered(static_cast<size_t>(kBlock)) {}

PieceWriter::Result PieceWriter::write(Piece& piece, int64_t offset, int64_t count)
{
    if (m_kernelCopy && count >= kKernelCopyMin && isPlainFileBytes(piece)) {
        const Result written = finish();
        if (written != Result::Done)
            return written;
        const int64_t copied = m_file.copyFrom(*piece.handle(), piece.sourceOffset(offset), count);
        if (copied < 0)
            return copyFailure(m_file.lastError());
        // Short: the kernel cannot copy between these files, or the source
        // ended early. The blocks below carry on and tell which; the kernel
        // is not asked again during this save.
        if (copied < count)
            m_kernelCopy = false;
        offset += copied;
        count -= copied;
    }
    while (count > 0) {
        const int64_t take = std::min(kBlock, count);
        const Result gathered = gather(piece, offset, take);
        if (gathered != Result::Done)
            return gathered;
        offset += take;
        count -= take;
    }
    return Result::Done;
}

PieceWriter::Result PieceWriter::gather(Piece& piece, int64_t offset, int64_t count)
{
    Result result = Result::Done;
    uint8_t* out = reserve(count, result);
    if (out == nullptr)
        return result;
    if (!readsFile(piece)) {
        // A piece over other pieces (a replace all's) reads files too.
        if (!piece.readCopyWithBatches(offset, count, -1, out))
            return Result::ReadFailed;
    } else {
        const uint8_t* bytes = fileBytes(*piece.handle(), piece.sourceOffset(offset), count);
        if (bytes == nullptr)
            return Result::ReadFailed;
        std::memcpy(out, bytes, static_cast<size_t>(count));
        piece.applyTransforms(out, count, offset, -1);
    }
    m_gatheredLength += count;
    return Result::Done;
}

uint8_t* PieceWriter::reserve(int64_t count, Result& result)
{
    if (m_gatheredLength + count > kBlock) {
        result = finish();
        if (result != Result::Done)
            return nullptr;
    }
    return m_gathered.data() + m_gatheredLength;
}

PieceWriter::Result PieceWriter::finish()
{
    if (m_gatheredLength == 0)
        return Result::Done;
    const bool written = m_file.write(m_gathered.data(), m_gatheredLength);
    m_gatheredLength = 0;
    return written ? Result::Done : Result::WriteFailed;
}

const uint8_t* PieceWriter::fileBytes(platform::FileHandle& handle, int64_t offset, int64_t count)
{
    const bool sameFile = &handle == m_windowHandle;
    const bool inWindow = sameFile && offset >= m_windowStart && offset + count <= m_windowStart + m_windowLength;
    if (!inWindow) {
        // A whole window only when the pieces go forward through the file
        // (small gaps allowed: the bytes a replace all took out). Pieces in
        // another order, or alternating between files, are read as they
        // come, so a window is never read for one short piece.
        const bool forward = sameFile && offset >= m_lastEnd && offset - m_lastEnd <= kForwardGap;
        const int64_t wanted = forward ? std::max(count, kBlock) : count;
        m_window.resize(static_cast<size_t>(std::max<int64_t>(wanted, static_cast<int64_t>(m_window.size()))));
        const int64_t got = handle.read(offset, m_window.data(), wanted);
        m_windowHandle = &handle;
        m_windowStart = offset;
        m_windowLength = std::max<int64_t>(got, 0);
    }
    m_lastEnd = offset + count;
    if (m_windowLength < offset - m_windowStart + count)
        return nullptr;
    return m_window.data() + (offset - m_windowStart);
}

PieceWriter::Result PieceWriter::copyFailure(int error)
{
    // The new file's disk is full, over quota or past the largest file: a
    // full disk to the user. Anything else is a failure to save.
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? Result::WriteFailed : Result::ReadFailed;
}
