// own
#include "operations/dataoperation.h"
#include "resources/stringtable.h"

// standard
#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxWidth = 8;

// Copies up to count context bytes into an element being completed; bytes
// the context does not hold stay 0. A record's range within a piece is whole
// elements, so the context of a read always reaches far enough.
int contextBytes(int count, int available) { return std::max(0, std::min(count, available)); }

// Transforms the element whose first `inside` bytes are buffer[0..inside)
// and whose remaining bytes follow the buffer (read from after). Only the
// inside bytes are written back.
void applyTail(const DataOperation& op, uint8_t* buffer, int inside, const uint8_t* after, int afterLength,
               bool bigEndian, const uint8_t* operand) {
    uint8_t element[kMaxWidth] = {};
    std::memcpy(element, buffer, static_cast<size_t>(inside));
    const int fromAfter = contextBytes(op.width() - inside, afterLength);
    if (fromAfter > 0) std::memcpy(element + inside, after, static_cast<size_t>(fromAfter));
    op.applyElement(element, bigEndian, operand);
    std::memcpy(buffer, element, static_cast<size_t>(inside));
}

}  // namespace

std::string DataOperation::typeName() const { return loadString(m_typeId); }

std::string DataOperation::operationName() const { return loadString(m_nameId); }

bool DataOperation::matches(int nameId, int typeId) const {
    return nameId == m_nameId && (typeId == -1 || typeId == m_typeId);
}

bool DataOperation::refusesOperand(const uint8_t*) const { return false; }

// Elements are counted from the record's start. The buffer may begin or end
// inside an element: the missing bytes of such an element are taken from the
// context (before/after), the element is transformed whole, and only the bytes
// inside the buffer are written back.
void DataOperation::applyBlock(uint8_t* buffer, const uint8_t* before, int beforeLength, const uint8_t* after,
                               int afterLength, int64_t offset, int64_t length, bool bigEndian,
                               const uint8_t* operand) const {
    if (length <= 0 || m_width < 1 || m_width > kMaxWidth) return;
    const int64_t width = m_width;
    int64_t position = offset <= 0 ? -offset : 0;  // buffer index of the next range byte
    int64_t remaining = length;

    // The buffer starts inside an element: its first r bytes lie before the buffer.
    const int r = offset > 0 ? static_cast<int>(offset % width) : 0;
    if (r > 0) {
        uint8_t element[kMaxWidth] = {};
        const int fromBefore = contextBytes(r, beforeLength);
        if (fromBefore > 0) std::memcpy(element + (r - fromBefore), before + (beforeLength - fromBefore),
                                        static_cast<size_t>(fromBefore));
        const int inside = static_cast<int>(std::min<int64_t>(width - r, remaining));
        std::memcpy(element + r, buffer, static_cast<size_t>(inside));
        const int fromAfter = contextBytes(m_width - r - inside, afterLength);
        if (fromAfter > 0) std::memcpy(element + r + inside, after, static_cast<size_t>(fromAfter));
        applyElement(element, bigEndian, operand);
        std::memcpy(buffer, element + r, static_cast<size_t>(inside));
        position += inside;
        remaining -= inside;
    }

    const int64_t whole = remaining / width;
    if (whole > 0) applyElements(buffer + position, whole, bigEndian, operand);
    position += whole * width;
    remaining -= whole * width;

    // The buffer ends inside an element.
    if (remaining > 0) applyTail(*this, buffer + position, static_cast<int>(remaining), after, afterLength, bigEndian,
                                 operand);
}
