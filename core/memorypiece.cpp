// own
#include "core/memorypiece.h"

// standard
#include <cstring>

// The piece only points at data, so those bytes must outlive it.
MemoryPiece::MemoryPiece(const uint8_t* data, int64_t length) : m_data(data) { setLength(length); }

std::unique_ptr<Piece> MemoryPiece::cloneEmpty() const { return std::make_unique<MemoryPiece>(); }

const uint8_t* MemoryPiece::getData(int64_t offset, int64_t count)
{
    // Without transforms the bytes can be handed out where they are.
    if (batches().empty())
        return m_data + offset;
    // With batches, the bytes are copied into scratch and transformed there, so m_data is never
    // changed.
    uint8_t* buffer = scratch(count);
    std::memcpy(buffer, m_data + offset, static_cast<size_t>(count));
    applyTransforms(buffer, count, offset, -1);
    return buffer;
}

bool MemoryPiece::readRaw(int64_t offset, int64_t count, uint8_t* out) const
{
    // Memory holds every byte asked for, so the read never comes up short.
    std::memcpy(out, m_data + offset, static_cast<size_t>(count));
    return true;
}

void MemoryPiece::initFrom(int64_t sourceOffset, int64_t length, const Piece& source)
{
    // initFrom requires a source of the same kind, so the cast holds, and the new view shares the
    // source's bytes by moving the pointer.
    const auto& memory = static_cast<const MemoryPiece&>(source);
    m_data = memory.m_data + sourceOffset;
    setLength(length);
    copyTransformsFrom(source, sourceOffset, length);
}
