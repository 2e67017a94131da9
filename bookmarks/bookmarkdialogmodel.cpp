// own
#include "bookmarks/bookmarkdialogmodel.h"
#include "resources/stringtable.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "settings/typednumber.h"

// standard
#include <algorithm>
#include <cstdint>
#include <cinttypes>
#include <cstdio>

namespace bookmarkdialog {

namespace {

std::string historyKey(size_t index) { return "Addr_" + std::to_string(index); }

}  // namespace

std::string formatNumber(int64_t value, bool hex)
{
    // Thirty-two characters hold the widest result: sixteen hexadecimal digits, or a sign and
    // nineteen decimal digits, plus the terminator.
    char text[32];
    // Hexadecimal goes through uint64_t so that -1 prints as FFFFFFFFFFFFFFFF; in decimal the
    // width of eight counts the sign, so -5 prints as "-0000005".
    if (hex)
        std::snprintf(text, sizeof text, "%08" PRIX64, static_cast<uint64_t>(value));
    else
        std::snprintf(text, sizeof text, "%08" PRId64, value);
    return text;
}

int64_t parseNumber(const std::string& text, bool hex)
{
    // Unsigned arithmetic wraps as the library's conversion leaves a value
    // too large for 64 bits; no digit at all reads as 0.
    return static_cast<int64_t>(scanLeadingInteger(text, hex ? 16 : 10).value_or(0));
}

std::string rebase(const std::string& text, bool fromHex, bool toHex)
{
    // Skips the parse so that an empty field does not become "00000000".
    if (text.empty())
        return text;
    // For example, "1A" from hexadecimal to decimal is 26, shown as "00000026".
    return formatNumber(parseNumber(text, fromHex), toHex);
}

bool openingBaseIsHex(const CProfileFile* store)
{
    // With no profile, the dialog opens in hexadecimal, the same as the profile's default of 1.
    if (store == nullptr)
        return true;
    return store->GetInt(profile::SEC_DlgBookmarks_CFG, "OffsetBase", 1) != 0;
}

std::vector<int64_t> readHistory(const CProfileFile* store)
{
    std::vector<int64_t> history;
    if (store == nullptr)
        return history;
    for (size_t i = 0; i < kHistorySize; ++i) {
        const std::string value = store->GetString(profile::SEC_DlgBookmarks_CFG, historyKey(i));
        // A missing or empty key ends the history, so entries after a gap are never read.
        if (value.empty())
            break;
        // Stored values are always decimal, whatever base the dialog shows.
        history.push_back(parseNumber(value, false));
    }
    return history;
}

std::vector<std::string> historyTexts(const std::vector<int64_t>& history, bool hex)
{
    std::vector<std::string> texts;
    for (int64_t value : history)
        texts.push_back(formatNumber(value, hex));
    return texts;
}

std::vector<std::string> rememberAddress(CProfileFile* store, std::vector<std::string> list,
                                         const std::string& typed, bool hex)
{
    // The match is on exact text, so "1A" and "0x1A" are separate entries; on a match, nothing is
    // written to the profile.
    if (std::find(list.begin(), list.end(), typed) != list.end())
        return list;
    list.insert(list.begin(), typed);
    if (store == nullptr)
        return list;
    // The list in memory may hold more than ten entries, but only the first ten are saved, each
    // read in the current base.
    const size_t count = std::min(list.size(), kHistorySize);
    for (size_t i = 0; i < count; ++i)
        store->SetInt(profile::SEC_DlgBookmarks_CFG, historyKey(i), parseNumber(list[i], hex));
    return list;
}

std::string refusal(const std::string& address, const std::string& length, bool hex, int64_t documentLength)
{
    // A field of only blanks or tabs counts as empty.
    if (address.find_first_not_of(" \t") == std::string::npos || length.find_first_not_of(" \t") == std::string::npos)
        return loadString(msg::BookmarkFieldEmpty);
    int64_t offset = 0;
    int64_t count = 0;
    for (const std::string* text : {&address, &length}) {
        int64_t& value = text == &address ? offset : count;
        const std::string problem = typedNumberRefusal(*text, hex);
        if (!problem.empty())
            return problem;
        readTypedNumber(*text, hex, INT64_MIN, INT64_MAX, value);
    }
    int64_t end = 0;
    // If offset plus length overflows, the bookmark is refused; for example, offset 100 and length
    // 5 in a 104-byte document gives an end of 105, which is refused.
    const bool outside = offset < 0 || count < 1 || __builtin_add_overflow(offset, count, &end)
                         || (documentLength >= 0 && end > documentLength);
    if (outside)
        return formatStringId(msg::BookmarkOutsideDocument, address.c_str(), length.c_str(),
                              std::max<int64_t>(documentLength, 0));
    return std::string();
}

Bookmark caretBookmark(int64_t caret, int64_t documentLength)
{
    // A caret at 10 in a 10-byte document gives offset 9; an empty document gives min(caret, -1),
    // clamped up to 0.
    const int64_t offset = std::max<int64_t>(0, std::min(caret, documentLength - 1));
    return Bookmark{std::string(), offset, 1};
}

Bookmark confirmedBookmark(const std::string& description, const std::string& address,
                           const std::string& length, bool hex)
{
    return Bookmark{description, parseNumber(address, hex), parseNumber(length, hex)};
}

}  // namespace bookmarkdialog
