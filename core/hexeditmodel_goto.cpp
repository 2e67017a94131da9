// HexEditModel: go to an offset or a sector, and insert a block.

// own
#include "core/appendaction.h"
#include "core/hexeditmodel.h"
#include "core/insertaction.h"
#include "core/overwriteaction.h"

// standard
#include <cstdlib>
#include <ctime>
#include <limits>

namespace {

// The target of number counted from origin, where current is the present
// position and last the last valid one; not clamped. Saturates instead of
// overflowing on numbers near the ends of the 64-bit range.
int64_t countFrom(GoToOrigin origin, int64_t number, int64_t current, int64_t last)
{
    int64_t target = 0;
    switch (origin) {
    case GoToOrigin::Start: return number;
    case GoToOrigin::Current:
        if (__builtin_add_overflow(current, number, &target))
            return number < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        return target;
    case GoToOrigin::End:
        if (__builtin_sub_overflow(last, number, &target))
            return number < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        return target;
    }
    return number;
}

// Bytes of the seeded C generator, so that two blocks made within the same
// second are equal.
std::vector<uint8_t> randomBytes(int64_t count)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::rand();
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(std::rand());
    return bytes;
}

}  // namespace

void HexEditModel::goTo(GoToOrigin origin, int64_t number)
{
    endTyping();
    m_selEnd = -1;
    m_caret = std::clamp<int64_t>(countFrom(origin, number, m_caret, m_size - 1), 0, m_size);
    m_anchor = m_size > 0 ? std::min(m_caret, m_size - 1) : 0;
    notify(EditNotice::CaretMoved);
    if (m_listener != nullptr)
        m_listener->statusChanged();
}

bool HexEditModel::goToSectorFrom(GoToOrigin origin, int64_t number, SectorChanges changes)
{
    if (!isDisk() || m_geometry.totalSectors <= 0)
        return false;
    const int64_t last = m_geometry.totalSectors - 1;
    return goToSector(std::clamp<int64_t>(countFrom(origin, number, m_currentSector, last), 0, last), changes);
}

InsertBlockResult HexEditModel::insertBlock(uint8_t fill, int64_t count, bool random)
{
    endTyping();
    if (count <= 0 || m_readOnly || isDisk())
        return InsertBlockResult::Nothing;
    if (random && count > kMaxRandomBlock)
        return InsertBlockResult::TooLarge;
    const bool replacing = hasSelection();
    const int64_t offset = replacing ? selectionStart() : m_caret;
    const int64_t replaced = replacing ? selectionLength() : 0;
    if (random) {
        addAction(replacing ? EditKind::Overwrite : EditKind::Insert, offset, randomBytes(count), replaced);
    } else {
        const FillBytes bytes{fill, count};
        std::unique_ptr<EditAction> action;
        if (replacing)
            action = std::make_unique<OverwriteAction>(*this, EditKind::Overwrite, offset, bytes, replaced);
        else if (offset == m_size)
            action = std::make_unique<AppendAction>(*this, EditKind::Append, offset, bytes, 0);
        else
            action = std::make_unique<InsertAction>(*this, EditKind::Insert, offset, bytes, 0);
        addAction(std::move(action));
    }
    if (replacing) {
        dropSelection();
        afterEdit();  // the anchor back inside the document when the caret ends at its end
    }
    return InsertBlockResult::Inserted;
}
