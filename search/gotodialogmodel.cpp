// own
#include "search/gotodialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

// standard
#include <cinttypes>
#include <cstdio>

namespace {

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (!hex)
        return -1;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<int64_t> scanNumber(const std::string& text, bool hex, bool wide)
{
    size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // "0x" is a prefix only when a digit follows; otherwise the 0 is the number.
    if (hex && at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')
        && digitValue(text[at + 2], true) >= 0)
        at += 2;
    const uint64_t base = hex ? 16 : 10;
    uint64_t value = 0;
    bool any = false;
    for (; at < text.size() && digitValue(text[at], hex) >= 0; ++at) {
        value = value * base + static_cast<uint64_t>(digitValue(text[at], hex));
        any = true;
    }
    if (!any)
        return std::nullopt;
    if (negative)
        value = 0 - value;
    if (!wide)
        return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    return static_cast<int64_t>(value);
}

std::string formatNumber(int64_t value, bool hex, bool wide)
{
    char text[32];
    if (!hex)
        std::snprintf(text, sizeof text, "%" PRId64, wide ? value : static_cast<int64_t>(static_cast<int32_t>(value)));
    else if (wide)
        std::snprintf(text, sizeof text, "%08" PRIX64, static_cast<uint64_t>(value));
    else
        std::snprintf(text, sizeof text, "%08" PRIX32, static_cast<uint32_t>(value));
    return text;
}

std::string convertBase(const std::string& text, bool toHex, bool wide)
{
    return formatNumber(scanNumber(text, !toHex, wide).value_or(0), toHex, wide);
}

GoToChoice GoToDialogModel::load(const CProfileFile* store) const
{
    GoToChoice choice;
    if (store == nullptr)
        return choice;
    choice.inHex = store->GetInt(m_section, "InHex", 0) != 0;
    choice.number = store->GetInt(m_section, "Offset", 0);
    choice.origin = static_cast<int>(store->GetInt(m_section, "Pos", 0));
    if (choice.origin < 0 || choice.origin > 2)
        choice.origin = 0;
    return choice;
}

GoToChoice GoToDialogModel::confirm(CProfileFile* store, const std::string& text, bool inHex, int origin) const
{
    GoToChoice choice;
    choice.number = scanNumber(text, inHex, true).value_or(0);
    choice.inHex = inHex;
    choice.origin = origin;
    if (store != nullptr) {
        store->SetInt(m_section, "Offset", choice.number);
        store->SetInt(m_section, "InHex", inHex ? 1 : 0);
        store->SetInt(m_section, "Pos", origin);
    }
    return choice;
}

InsertBlockChoice InsertBlockDialogModel::load(const CProfileFile* store) const
{
    InsertBlockChoice choice;
    if (store == nullptr)
        return choice;
    choice.count = static_cast<int32_t>(store->GetInt(profile::SEC_DlgInsBlock_CFG, "InsBytes", 100));
    choice.inHex = store->GetInt(profile::SEC_DlgInsBlock_CFG, "InHex", 0) != 0;
    choice.fill = static_cast<uint8_t>(store->GetInt(profile::SEC_DlgInsBlock_CFG, "Val", 255));
    choice.random = store->GetInt(profile::SEC_DlgInsBlock_CFG, "RandomData", 0) != 0;
    return choice;
}

std::string InsertBlockDialogModel::fillText(const InsertBlockChoice& choice)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(choice.fill));
    return text;
}

InsertBlockChoice InsertBlockDialogModel::confirm(CProfileFile* store, const std::string& countText, bool inHex,
                                                  const std::string& fillText, bool random) const
{
    InsertBlockChoice choice;
    choice.inHex = inHex;
    choice.count = static_cast<int32_t>(scanNumber(countText, inHex, false).value_or(0));
    choice.fill = static_cast<uint8_t>(scanNumber(fillText, true, false).value_or(0));
    choice.random = random;
    if (store != nullptr) {
        store->SetInt(profile::SEC_DlgInsBlock_CFG, "InsBytes", choice.count);
        store->SetInt(profile::SEC_DlgInsBlock_CFG, "InHex", inHex ? 1 : 0);
        store->SetInt(profile::SEC_DlgInsBlock_CFG, "Val", choice.fill);
        store->SetInt(profile::SEC_DlgInsBlock_CFG, "RandomData", random ? 1 : 0);
    }
    return choice;
}
