// HexEditModel: the text Copy makes and the bytes Paste puts into the
// document. The clipboard itself belongs to the interface.

// own
#include "core/clipboardtext.h"
#include "core/hexeditmodel.h"
#include "resources/messageids.h"
#include "settings/globalsettings.h"
#include "settings/modelresult.h"

// standard
#include <algorithm>
#include <new>

namespace {

// Copies are read 1048576 bytes at a time, so a copy of kMaxCopyLength (5000000) bytes takes five
// reads.
constexpr int64_t kCopyBlock = 1048576;

}  // namespace

ModelResult HexEditModel::copySelection(std::string& text)
{
    // The text is cleared first, so every failure returns it empty.
    text.clear();
    commitPending();
    if (!hasSelection())
        return ModelResult::quietFailure();
    const int64_t length = selectionLength();
    // The length limit is checked before any memory is reserved.
    if (length > kMaxCopyLength)
        return ModelResult::failure(msg::SelectionTooLargeForClipboard, MessageWarning);
    const GlobalSettings& settings = globalSettings();
    const bool inHex = m_caretInHex;
    try {
        // This only reserves a size hint: three characters per byte in hex, one per byte as
        // characters.
        text.reserve(static_cast<size_t>(inHex ? 3 * length : length));
        // The buffer is never larger than the selection, so a 10-byte copy allocates 10 bytes.
        std::vector<uint8_t> block(static_cast<size_t>(std::min(length, kCopyBlock)));
        // Groups are counted from each block's first byte; blocks are whole
        // megabytes, so every group the hex column shows stays whole.
        for (int64_t done = 0; done < length;) {
            const int64_t count = std::min(length - done, kCopyBlock);
            // If any block fails to read, the partial text is dropped and the failure is quiet.
            if (!readRange(block.data(), count, selectionStart() + done)) {
                text.clear();
                return ModelResult::quietFailure();
            }
            if (inHex)
                clipboardtext::appendHex(text, block.data(), static_cast<size_t>(count), settings.bytesPerGroup());
            else
                clipboardtext::appendCharacters(text, block.data(), static_cast<size_t>(count), settings.textCharset());
            done += count;
        }
    } catch (const std::bad_alloc&) {
        text.clear();
        // shrink_to_fit also gives back the memory that reserve took.
        text.shrink_to_fit();
        return ModelResult::failure(msg::OutOfMemory);
    }
    return ModelResult::success();
}

bool HexEditModel::pasteHasInvalidHex(const std::string& text) const
{
    // A paste that does nothing anyway needs no answer.
    if (m_readOnly || (isDisk() && !hasSelection() && m_caret >= m_size))
        return false;
    // The early returns above match the ones in paste, so the user is asked only when the paste
    // can change something.
    return m_caretInHex && !clipboardtext::parseHex(text).valid;
}

std::vector<uint8_t> HexEditModel::pastedBytes(const std::string& text, InvalidHexPaste invalidHex)
{
    if (!m_caretInHex)
        return clipboardtext::textBytes(text);
    clipboardtext::HexParse parsed = clipboardtext::parseHex(text);
    if (!parsed.valid && invalidHex == InvalidHexPaste::AsText) {
        // Pasting as text also moves the caret to the text column, even if nothing is pasted
        // afterwards.
        m_caretInHex = false;
        return clipboardtext::textBytes(text);
    }
    // With BytesBeforeIt, the parsed bytes are the ones read before the invalid character.
    return std::move(parsed.bytes);
}

bool HexEditModel::paste(const std::string& text, InvalidHexPaste invalidHex)
{
    endTyping();
    if (m_readOnly)
        return false;
    // A disk caret at the sector's end has no room to overwrite.
    if (isDisk() && !hasSelection() && m_caret >= m_size)
        return false;

    std::vector<uint8_t> bytes = pastedBytes(text, invalidHex);
    if (bytes.empty()) {
        // The listener is told CaretMoved even when no bytes come, because endTyping or
        // pastedBytes may have changed the typing state or the column.
        notify(EditNotice::CaretMoved);
        return false;
    }

    const int64_t count = static_cast<int64_t>(bytes.size());
    if (isDisk()) {
        // A sector keeps its length: what does not fit before its end is dropped.
        const int64_t start = hasSelection() ? selectionStart() : m_caret;
        // For example, with a 512-byte sector, start 500 and 20 pasted bytes, 12 bytes are kept
        // and 12 are replaced.
        bytes.resize(static_cast<size_t>(std::min(count, m_size - start)));
        const int64_t written = static_cast<int64_t>(bytes.size());
        addAction(EditKind::Overwrite, start, std::move(bytes), written);
    } else if (hasSelection()) {
        // The record replaces the whole selection, so the length can change: pasting 10 bytes over
        // 4 selected bytes grows the file by 6.
        addAction(EditKind::Overwrite, selectionStart(), std::move(bytes), selectionLength());
    } else {
        // This inserts in either mode; addAction turns an insert at the end into an append.
        addAction(EditKind::Insert, m_caret, std::move(bytes), 0);
    }
    dropSelection();
    afterEdit();
    if (m_listener != nullptr)
        m_listener->statusChanged();
    return true;
}

PasteOverResult HexEditModel::pasteOver(const std::string& text, InvalidHexPaste invalidHex)
{
    PasteOverResult result;
    endTyping();
    if (m_readOnly)
        return result;
    const int64_t start = hasSelection() ? selectionStart() : m_caret;
    std::vector<uint8_t> bytes = pastedBytes(text, invalidHex);
    if (bytes.empty()) {
        notify(EditNotice::CaretMoved);
        return result;
    }
    const int64_t count = static_cast<int64_t>(bytes.size());
    // room is 0 when start is at or past the end, for example a caret at size.
    const int64_t room = std::max<int64_t>(0, m_size - start);
    if (isDisk() && count > room) {
        // The paste is refused whole: start 500 in a 512-byte sector with 20 bytes reports pasted
        // 20 and fit 12.
        result.status = PasteOverResult::PastSectorEnd;
        result.pasted = count;
        result.fit = room;
        return result;
    }
    // One record: the bytes that exist are replaced, the rest (a file only)
    // lengthens the document.
    addAction(EditKind::Overwrite, start, std::move(bytes), std::min(count, room));
    dropSelection();
    afterEdit();
    if (m_listener != nullptr)
        m_listener->statusChanged();
    result.status = PasteOverResult::Pasted;
    result.pasted = count;
    result.fit = room;
    return result;
}
