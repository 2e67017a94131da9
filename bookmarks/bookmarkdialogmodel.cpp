// own
#include "bookmarks/bookmarkdialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

// standard
#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace bookmarkdialog {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

std::string historyKey(size_t index) { return "Addr_" + std::to_string(index); }

}  // namespace

std::string formatNumber(int64_t value, bool hex)
{
    char text[32];
    if (hex)
        std::snprintf(text, sizeof text, "%08" PRIX64, static_cast<uint64_t>(value));
    else
        std::snprintf(text, sizeof text, "%08" PRId64, value);
    return text;
}

int64_t parseNumber(const std::string& text, bool hex)
{
    size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const unsigned base = hex ? 16 : 10;
    if (hex && at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')
        && at + 2 < text.size() && digitValue(text[at + 2]) < 16)
        at += 2;
    // Unsigned arithmetic wraps as the library's conversion leaves a value
    // too large for 64 bits; no digit at all reads as 0.
    uint64_t value = 0;
    for (; at < text.size() && digitValue(text[at]) < static_cast<int>(base); ++at)
        value = value * base + static_cast<uint64_t>(digitValue(text[at]));
    return static_cast<int64_t>(negative ? 0 - value : value);
}

std::string rebase(const std::string& text, bool fromHex, bool toHex)
{
    if (text.empty())
        return text;
    return formatNumber(parseNumber(text, fromHex), toHex);
}

bool openingBaseIsHex(const CProfileFile* store)
{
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
        if (value.empty())
            break;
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
    if (std::find(list.begin(), list.end(), typed) != list.end())
        return list;
    list.insert(list.begin(), typed);
    if (store == nullptr)
        return list;
    const size_t count = std::min(list.size(), kHistorySize);
    for (size_t i = 0; i < count; ++i)
        store->SetInt(profile::SEC_DlgBookmarks_CFG, historyKey(i), parseNumber(list[i], hex));
    return list;
}

Bookmark confirmedBookmark(const std::string& description, const std::string& address,
                           const std::string& length, bool hex)
{
    return Bookmark{description, parseNumber(address, hex), parseNumber(length, hex)};
}

}  // namespace bookmarkdialog
