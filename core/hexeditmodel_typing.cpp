// HexEditModel: typing into the PendingEdit, Backspace and Delete.
//
// While typing, the document reads as the chain with the pending bytes laid
// over it; size already counts the typed bytes. commitPending turns the burst
// into one record: size returns to its value when typing began, the highlight
// snapshot is restored, and the record applies itself to the chain.

// own
#include "core/changewatch.h"
#include "core/hexeditmodel.h"
#include "core/hexdigit.h"
#include "core/insertmode.h"
#include "resources/messageids.h"
#include "settings/showmessage.h"

namespace {

// finishTyping commits a burst once it holds more than 512 bytes, so a long run of typing becomes
// several undo records rather than one.
constexpr int64_t kCommitThreshold = 512;

}  // namespace

void HexEditModel::refuseReadOnly()
{
    if (m_listener != nullptr)
        m_listener->editRefused(ModelResult::failure(msg::CompareModeReadOnly, MessageWarning));
}

// Common checks before a typed character; false when it is to be ignored.
bool HexEditModel::prepareTyping()
{
    if (m_readOnly) {
        refuseReadOnly();
        return false;
    }
    // A sector cannot grow or shrink: typing at its end is ignored, and a selection collapses to a
    // caret at its start so the bytes overwrite from there instead of replacing it.
    if (isDisk()) {
        if (!hasSelection() && m_caret == m_size)
            return false;
        if (hasSelection()) {
            m_caret = selectionStart();
            dropSelection();
        }
    }
    return true;
}

void HexEditModel::typeHexDigit(char digit)
{
    const int value = hexDigitValue(digit);
    // Characters that are not hex digits are dropped before prepareTyping, so they never raise the
    // read-only warning.
    if (value < 0 || !prepareTyping())
        return;
    const uint8_t current = byteAt(m_caret);
    // The low digit of a byte begun in this burst edits the last pending byte in place and moves
    // on; no byte is added.
    if (m_pending.active && m_lowNibble) {
        uint8_t& last = m_pending.data.back();
        last = static_cast<uint8_t>((last & 0xF0) | value);
        noteChange(m_caret, m_caret);
        ++m_caret;
        m_lowNibble = false;
        markModified();
        finishTyping();
        return;
    }
    // A new high digit keeps the low digit under the caret: on 0x3C, typing A gives 0xAC.
    uint8_t byte = static_cast<uint8_t>(value * 16 + (current & 0x0F));
    if (!m_pending.active && hasSelection())
        byte = static_cast<uint8_t>(value * 16);  // typing over a selection starts a fresh byte
    else if (!m_pending.active && m_lowNibble)
        byte = static_cast<uint8_t>((current & 0xF0) | value);
    typeByte(byte, false);
    finishTyping();
}

void HexEditModel::typeCharacter(uint8_t byte)
{
    if (!prepareTyping())
        return;
    m_lowNibble = false;
    typeByte(byte, true);
    finishTyping();
}

void HexEditModel::typeText(const std::string& bytes)
{
    for (char c : bytes) {
        if (m_caretInHex)
            typeHexDigit(c);
        else
            typeCharacter(static_cast<uint8_t>(c));
    }
}

// One new byte: a whole byte (text column) or the high digit of one (hex column).
void HexEditModel::typeByte(uint8_t byte, bool wholeByte)
{
    markModified();
    if (m_pending.active)
        continuePending(byte, wholeByte);
    else
        startPending(byte, wholeByte);
}

void HexEditModel::continuePending(uint8_t byte, bool wholeByte)
{
    // A burst begun as an overwrite keeps replacing bytes while the caret is inside the document
    // and insert mode is off or the document is a sector; otherwise each byte adds to m_size.
    const bool overwriting = m_caret < m_size && m_pending.kind == EditKind::Overwrite
        && (!insertMode() || isDisk());
    m_pending.data.push_back(byte);
    if (overwriting)
        ++m_pending.replacedLength;
    else
        ++m_size;
    m_modifyAreas.add(m_caret, m_caret, overwriting ? 1 : 0);
    changewatch::expectExtent(*this, 0, 1);
    noteChange(m_caret, overwriting ? m_caret : -1);
    if (wholeByte)
        ++m_caret;
    else
        m_lowNibble = true;
}

void HexEditModel::startPending(uint8_t byte, bool wholeByte)
{
    m_modifyAreas.snapshot();
    if (m_topOffset == -1)
        m_topOffset = 0;
    m_pending.sizeAtStart = m_size;
    m_pending.data.assign(1, byte);
    if (hasSelection()) {
        const int64_t start = selectionStart();
        const int64_t length = selectionLength();
        m_pending.kind = EditKind::Overwrite;
        m_pending.offset = start;
        m_pending.replacedLength = length;
        m_modifyAreas.add(start, start, length);
        changewatch::expectExtent(*this, length, 1);
        noteChange(start, length == 1 ? start : -1);
        // For example, typing over 4 selected bytes of a 100-byte document leaves m_size at 97.
        m_size = m_size - length + 1;
        m_caret = start;
        dropSelection();
        if (wholeByte)
            ++m_caret;
        else
            m_lowNibble = true;
    } else {
        EditKind kind = (!m_lowNibble && insertMode() && !isDisk()) ? EditKind::Insert : EditKind::Overwrite;
        // At the end of the document the byte is appended whatever the mode; on a sector
        // prepareTyping has already refused that position.
        if (m_caret == m_size)
            kind = EditKind::Append;
        m_pending.kind = kind;
        m_pending.offset = m_caret;
        m_pending.replacedLength = kind == EditKind::Overwrite ? 1 : 0;
        if (kind != EditKind::Overwrite)
            ++m_size;
        m_modifyAreas.add(m_caret, m_caret, kind == EditKind::Overwrite ? 1 : 0);
        changewatch::expectExtent(*this, 0, 1);
        noteChange(m_caret, kind == EditKind::Overwrite ? m_caret : -1);
        if (wholeByte) {
            ++m_caret;
        } else {
            // A high digit sets m_lowNibble and keeps the caret; a digit typed while m_lowNibble
            // was set completes the byte and advances.
            m_lowNibble = !m_lowNibble;
            if (!m_lowNibble)
                ++m_caret;
        }
    }
    m_pending.active = true;
}

// Repaint, and commit at once when the burst has grown past 512 bytes.
void HexEditModel::finishTyping()
{
    refreshCache();
    notify(EditNotice::CaretMoved);
    if (m_listener != nullptr)
        m_listener->statusChanged();
    // Waiting while m_lowNibble is set keeps a half-typed byte in the burst, where its low digit
    // can still be written.
    if (m_pending.length() > kCommitThreshold && !m_lowNibble)
        commitPending();
}

bool HexEditModel::commitPending()
{
    checkThread("commitPending");
    if (!m_pending.active)
        return false;
    m_modifyAreas.restore();
    m_pending.active = false;
    m_size = m_pending.sizeAtStart;
    std::vector<uint8_t> data = std::move(m_pending.data);
    m_pending.data.clear();
    const int64_t replaced = m_pending.replacedLength;
    m_pending.replacedLength = 0;
    // setCommittingTyping brackets addAction so the change watcher can tell this record from other
    // edits.
    changewatch::setCommittingTyping(*this, true);
    addAction(m_pending.kind, m_pending.offset, std::move(data), replaced);
    changewatch::setCommittingTyping(*this, false);
    return true;
}

void HexEditModel::backspace()
{
    if (m_readOnly) {
        refuseReadOnly();
        return;
    }
    commitPending();
    if (m_caret == 0)
        return;
    --m_caret;
    deleteKey();
}

void HexEditModel::deleteKey()
{
    if (m_readOnly) {
        refuseReadOnly();
        return;
    }
    commitPending();
    m_lowNibble = false;
    // On a sector Delete only commits and repaints, since its length is fixed.
    if (!isDisk()) {
        if (hasSelection())
            addDelete(selectionStart(), selectionLength());
        else if (m_caret < m_size)
            addDelete(m_caret, 1);
    }
    notify(EditNotice::CaretMoved);
    if (m_listener != nullptr)
        m_listener->statusChanged();
}

void HexEditModel::endTyping()
{
    commitPending();
    m_lowNibble = false;
}
