// own
#include "search/gotodialogmodel.h"
#include "resources/stringtable.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "settings/typednumber.h"

// standard
#include <cinttypes>
#include <cstdio>

// Reads in base 16 or 10. The narrow form keeps only the low 32 bits and sign-extends them, so
// hexadecimal "FFFFFFFF" and "1FFFFFFFF" both give -1.
std::optional<int64_t> scanNumber(const std::string& text, bool hex, bool wide)
{
    const std::optional<uint64_t> value = scanLeadingInteger(text, hex ? 16 : 10);
    if (!value)
        return std::nullopt;
    if (!wide)
        return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(*value)));
    // Wide: the whole 64-bit pattern is taken as signed, so sixteen F digits give -1.
    return static_cast<int64_t>(*value);
}

std::string formatNumber(int64_t value, bool hex, bool wide)
{
    // There is room for the longest output, 20 decimal characters or 16 hexadecimal digits, plus
    // the terminator.
    char text[32];
    // Narrow decimal prints the value cut to 32 bits, so 4294967296 prints 0. Hexadecimal pads to
    // eight digits, so 255 prints 000000FF.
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
    // The text is read in the base it is leaving. "255" with toHex, narrow, gives "000000FF", and
    // "xyz" gives "00000000".
    return formatNumber(scanNumber(text, !toHex, wide).value_or(0), toHex, wide);
}

GoToChoice GoToDialogModel::load(const CProfileFile* store) const
{
    GoToChoice choice;
    if (store == nullptr)
        return choice;
    choice.inHex = store->GetInt(m_section, "InHex", 0) != 0;
    // Offset is taken as stored, with no range check.
    choice.number = store->GetInt(m_section, "Offset", 0);
    choice.origin = static_cast<int>(store->GetInt(m_section, "Pos", 0));
    // An origin outside 0 to 2 falls back to the start.
    if (choice.origin < 0 || choice.origin > 2)
        choice.origin = 0;
    return choice;
}

std::string GoToDialogModel::refusal(const std::string& text, bool inHex)
{
    return typedNumberRefusal(text, inHex);
}

GoToChoice GoToDialogModel::confirm(CProfileFile* store, const std::string& text, bool inHex, int origin) const
{
    GoToChoice choice;
    // This is always read as 64 bits, whichever dialog it is.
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
    // Count and fill are cut to their widths, so a stored Val of 0x1FF gives the fill 0xFF.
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

std::string InsertBlockDialogModel::refusal(const std::string& countText, bool inHex, const std::string& fillText,
                                           bool random)
{
    uint64_t value = 0;
    // The count must be a whole number that fits in 32 bits in the chosen base. Its message names
    // the signed long type.
    const NumberProblem count = readWholeInteger(countText, inHex ? 16 : 10, 32, value);
    if (count != NumberProblem::None)
        return numberProblemText(count, countText, loadString(msg::TypeSignedLong));
    // Random data has no fill, so the fill text is not checked.
    if (random)
        return std::string();
    // The fill keeps its low 8 bits, as it always has: only text that is no
    // number is refused.
    return numberProblemText(readWholeInteger(fillText, 16, 32, value), fillText, loadString(msg::TypeUnsignedLong));
}

InsertBlockChoice InsertBlockDialogModel::confirm(CProfileFile* store, const std::string& countText, bool inHex,
                                                  const std::string& fillText, bool random) const
{
    InsertBlockChoice choice;
    choice.inHex = inHex;
    // Both are read narrow. A hexadecimal count FFFFFFFF becomes -1, and fill text "1AB" becomes
    // 0x1AB, of which 0xAB is kept.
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
