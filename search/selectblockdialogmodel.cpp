// own
#include "search/selectblockdialogmodel.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "search/gotodialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "settings/typednumber.h"

// standard
#include <limits>

namespace {

const char kInHexKey[] = "InHex";
const char kByLengthKey[] = "ByLength";

// Strips spaces and tabs at both ends only, to quote the user's text in refusal messages; text
// made of nothing else gives an empty string.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Only the base and the kind come from the store; they default to decimal and end when the store
// is null or has no entry. The selection is used when it is well formed (start at least 0, end not
// before it); otherwise the caret becomes a one-byte block, so caret 42 gives 42..42.
SelectBlockFields SelectBlockDialogModel::load(const CProfileFile* store, int64_t selectionStart,
                                               int64_t selectionEnd, int64_t caret)
{
    bool inHex = false;
    bool byLength = false;
    if (store != nullptr) {
        inHex = store->GetInt(profile::SEC_DlgSelectBlock_CFG, kInHexKey, 0) != 0;
        byLength = store->GetInt(profile::SEC_DlgSelectBlock_CFG, kByLengthKey, 0) != 0;
    }
    SelectBlockRange range{caret, caret};
    if (selectionStart >= 0 && selectionEnd >= selectionStart)
        range = {selectionStart, selectionEnd};
    return fieldsOf(range, byLength, inHex);
}

SelectBlockFields SelectBlockDialogModel::fieldsOf(const SelectBlockRange& range, bool byLength, bool inHex)
{
    SelectBlockFields fields;
    fields.byLength = byLength;
    fields.inHex = inHex;
    fields.start = formatNumber(range.first, inHex, true);
    // The length is derived from the inclusive range: first 16 and last 31 give 31 - 16 + 1 = 16.
    fields.second = formatNumber(byLength ? range.last - range.first + 1 : range.last, inHex, true);
    return fields;
}

// Both texts are read in the old base before anything changes, and a text that is no number reads
// as 0. Each text is rewritten only when its value must change form, so an untouched text keeps
// exactly what the user typed.
SelectBlockFields SelectBlockDialogModel::converted(const SelectBlockFields& fields, bool byLength, bool inHex)
{
    const int64_t start = scanNumber(fields.start, fields.inHex, true).value_or(0);
    const int64_t second = scanNumber(fields.second, fields.inHex, true).value_or(0);
    SelectBlockFields result = fields;
    result.byLength = byLength;
    result.inHex = inHex;
    if (inHex != fields.inHex)
        result.start = formatNumber(start, inHex, true);
    if (byLength != fields.byLength) {
        // The end and the length of one block: end = start + length - 1. A
        // pair of numbers too far apart for that becomes 0, as a non-number does.
        int64_t value = 0;
        // Switching to length, start 16 and end 31 give 31 - 16 + 1 = 16. Switching to end, start
        // 16 and length 16 give 16 + 16 - 1 = 31. Each step is checked, so a wrapped result is
        // never shown.
        const bool overflow = byLength ? __builtin_sub_overflow(second, start, &value)
                                             || __builtin_add_overflow(value, 1, &value)
                                       : __builtin_add_overflow(start, second, &value)
                                             || __builtin_sub_overflow(value, 1, &value);
        result.second = formatNumber(overflow ? 0 : value, inHex, true);
    } else if (inHex != fields.inHex) {
        result.second = formatNumber(second, inHex, true);
    }
    return result;
}

std::string SelectBlockDialogModel::validate(const SelectBlockFields& fields, int64_t documentSize,
                                             SelectBlockRange& range)
{
    constexpr int64_t kMinimum = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();
    // Every syntax refusal comes before any range check, and the start's comes before the
    // second's.
    for (const std::string* text : {&fields.start, &fields.second}) {
        const std::string refusal = typedNumberRefusal(*text, fields.inHex);
        if (!refusal.empty())
            return refusal;
    }
    int64_t start = 0;
    int64_t second = 0;
    readTypedNumber(fields.start, fields.inHex, kMinimum, kMaximum, start);
    readTypedNumber(fields.second, fields.inHex, kMinimum, kMaximum, second);
    // The start must name an existing byte, so a document of size 0 refuses every start.
    if (start < 0 || start >= documentSize)
        return formatStringId(msg::SelectBlockStartOutside, trimmed(fields.start), documentSize);
    const int64_t room = documentSize - start;  // bytes from the start to the end of the document
    if (fields.byLength) {
        // In a 100-byte document with start 90 the room is 10, so length 10 ends at byte 99 and
        // length 11 is refused.
        if (second < 1 || second > room)
            return formatStringId(msg::SelectBlockLengthOutside, trimmed(fields.second), room);
        range = {start, start + second - 1};
    } else {
        // An end equal to the start selects one byte; an end before the start or past the last
        // byte is refused.
        if (second < start || second >= documentSize)
            return formatStringId(msg::SelectBlockEndOutside, trimmed(fields.second), documentSize);
        range = {start, second};
    }
    return std::string();
}

// Only the base and the kind are written; the numbers are not kept, because load takes them from
// the selection.
void SelectBlockDialogModel::save(CProfileFile* store, const SelectBlockFields& fields)
{
    if (store == nullptr)
        return;
    store->SetInt(profile::SEC_DlgSelectBlock_CFG, kInHexKey, fields.inHex ? 1 : 0);
    store->SetInt(profile::SEC_DlgSelectBlock_CFG, kByLengthKey, fields.byLength ? 1 : 0);
}
