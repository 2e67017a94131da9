// libFuzzer target: the texts of the number fields (go to, go to sector,
// insert block, sector fields, every field read by the typed-number rules).
// The whole-text reading is compared with a reading written here from the
// rules alone (128-bit arithmetic instead of overflow checks); a number
// written by a field reads back as the same number; the live base change and
// the dialogs' refusals take any text.

// own
#include "disk/sectorfields.h"
#include "search/gotodialogmodel.h"
#include "settings/typednumber.h"
#include "tests/fuzz/fuzzsupport.h"

// standard
#include <cctype>
#include <limits>
#include <optional>
#include <string>

namespace {

// The rules: blanks around the number, an optional sign, "0x" (when a
// hexadecimal digit follows) switching to base 16, then only digits of the
// base, at least one; from -2^(bits-1) to 2^bits - 1.
std::optional<uint64_t> referenceWholeInteger(std::string text, int base, int bits, bool& outOfRange)
{
    outOfRange = false;
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.erase(0, 1);
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')
        && std::isxdigit(static_cast<unsigned char>(text[2]))) {
        base = 16;
        text.erase(0, 2);
    }
    if (text.empty())
        return std::nullopt;
    unsigned __int128 magnitude = 0;
    const unsigned __int128 cap = static_cast<unsigned __int128>(1) << 80;
    for (char c : text) {
        const std::string digits = base == 16 ? "0123456789abcdef" : "0123456789";
        const auto at = digits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        if (at == std::string::npos)
            return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + at;
        if (magnitude > cap)
            magnitude = cap;
    }
    const unsigned __int128 one = 1;
    if (magnitude > (negative ? one << (bits - 1) : (one << bits) - 1)) {
        outOfRange = true;
        return std::nullopt;
    }
    const unsigned __int128 mask = (one << bits) - 1;
    return static_cast<uint64_t>((negative ? (0 - magnitude) : magnitude) & mask);
}

void wholeIntegers(const std::string& text, int bits)
{
    for (int base : {10, 16}) {
        uint64_t value = 0;
        const NumberProblem problem = readWholeInteger(text, base, bits, value);
        bool outOfRange = false;
        const std::optional<uint64_t> expected = referenceWholeInteger(text, base, bits, outOfRange);
        if (expected) {
            FUZZ_CHECK(problem == NumberProblem::None);
            FUZZ_CHECK(value == *expected);
        } else {
            FUZZ_CHECK(problem == (outOfRange ? NumberProblem::OutOfRange : NumberProblem::NotANumber));
        }
        numberProblemText(problem, text, "int");
    }
}

void fieldTexts(const std::string& text, int64_t number, bool hex, bool wide)
{
    int64_t typed = 0;
    if (readTypedNumber(text, hex, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), typed)
        == NumberProblem::None)
        FUZZ_CHECK(typedNumberRefusal(text, hex).empty());
    else
        FUZZ_CHECK(!typedNumberRefusal(text, hex).empty());
    scanLeadingInteger(text, hex ? 16 : 10);

    // What a field writes, it reads back.
    const int64_t shown = wide ? number : static_cast<int32_t>(number);
    const std::optional<int64_t> scanned = scanNumber(formatNumber(shown, hex, wide), hex, wide);
    FUZZ_CHECK(scanned.has_value());
    if (wide || !hex)
        FUZZ_CHECK(*scanned == shown);
    else
        FUZZ_CHECK(static_cast<uint32_t>(*scanned) == static_cast<uint32_t>(shown));
    int64_t back = 0;
    FUZZ_CHECK(readTypedNumber(formatNumber(number, hex, true), hex, std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::max(), back)
               == NumberProblem::None);
    FUZZ_CHECK(back == number);

    // A change of base keeps the number the text starts with.
    const std::optional<int64_t> before = scanNumber(text, !hex, wide);
    const std::string converted = convertBase(text, hex, wide);
    const std::optional<int64_t> after = scanNumber(converted, hex, wide);
    FUZZ_CHECK(after.has_value());
    if (before)
        FUZZ_CHECK(wide ? *after == *before : static_cast<uint32_t>(*after) == static_cast<uint32_t>(*before));

    GoToDialogModel::refusal(text, hex);
    InsertBlockDialogModel::refusal(text, hex, text, (number & 1) != 0);

    // The sector fields.
    FUZZ_CHECK(readSectorField(sectorFieldText(number), -1) == number);
    readSectorField(text, number);
    saveSectorCount(number, static_cast<int64_t>(static_cast<uint64_t>(number) * 2654435761u));
    const SectorRunFields run = sectorRunFields(number, number >> 7, 512);
    FUZZ_CHECK(run.bytes >= 0 || run.count < 0);
}

}  // namespace

// Input: a choice byte, eight bytes of a number, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.byte();
    uint64_t raw = 0;
    for (int i = 0; i < 8; ++i)
        raw = raw << 8 | input.byte();
    const std::string text = input.rest();
    static const int kBits[] = {8, 16, 32, 64};
    wholeIntegers(text, kBits[choice % 4]);
    fieldTexts(text, static_cast<int64_t>(raw), (choice & 4) != 0, (choice & 8) != 0);
    return 0;
}
