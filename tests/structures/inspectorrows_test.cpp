// The data inspector's own rows and the strict reading of the built-in
// types' edits: what each row shows of bytes, the bytes an edit gives, and
// the edits refused.

// own
#include "structures/inspectorrows.h"
#include "structures/typeregistry.h"

// gtest
#include <gtest/gtest.h>

// standard
#include <ctime>

namespace {

using Bytes = std::vector<uint8_t>;
using inspector::Row;

// One row read from bytes in the given byte order, and the text it must show.
struct RowCase {
    const char* name;
    Row row;
    Bytes bytes;
    bool bigEndian;
    std::string shown;
};

class InspectorFormatTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(InspectorFormatTest, Shows)
{
    const RowCase& c = GetParam();
    // format receives a pointer and a byte count, so cases with too few bytes for the row give
    // "N/A".
    EXPECT_EQ(inspector::format(c.row, c.bytes.data(), int64_t(c.bytes.size()), c.bigEndian), c.shown);
}

// The text format uses for bytes that are no value of the row; cases with too few bytes expect the
// literal "N/A" instead.
const std::string kNone = inspector::kNoValue;

// Worked reads: in little-endian, the first three GUID groups are byte-swapped, so 33 22 11 00
// shows as 00112233. FF FF FF FF read as 32-bit Unix time is -1, one second before the epoch. 7F
// FF FF FF is the largest value, in 2038. Month 0 in a DOS date, and a 64-bit time too far out,
// both give the no-value text.
INSTANTIATE_TEST_SUITE_P(
    Rows, InspectorFormatTest,
    ::testing::Values(
        RowCase{"utf8_ascii", Row::Utf8Character, {'A', 'B'}, false, "A (U+0041)"},
        RowCase{"utf8_cjk", Row::Utf8Character, {0xE5, 0xAD, 0x97}, false, "\xE5\xAD\x97 (U+5B57)"},
        RowCase{"utf8_cut", Row::Utf8Character, {0xE5, 0xAD}, false, kNone},
        RowCase{"utf8_overlong", Row::Utf8Character, {0xC0, 0x80}, false, kNone},
        RowCase{"utf8_surrogate", Row::Utf8Character, {0xED, 0xA0, 0x80}, false, kNone},
        RowCase{"utf8_control", Row::Utf8Character, {0x0A}, false, "U+000A"},
        RowCase{"utf8_empty", Row::Utf8Character, {}, false, "N/A"},
        RowCase{"utf16_le", Row::Utf16Character, {0x57, 0x5B}, false, "\xE5\xAD\x97 (U+5B57)"},
        RowCase{"utf16_be", Row::Utf16Character, {0x5B, 0x57}, true, "\xE5\xAD\x97 (U+5B57)"},
        RowCase{"utf16_pair", Row::Utf16Character, {0x3D, 0xD8, 0x00, 0xDE}, false, "\xF0\x9F\x98\x80 (U+1F600)"},
        RowCase{"utf16_lone", Row::Utf16Character, {0x3D, 0xD8, 0x41, 0x00}, false, kNone},
        RowCase{"utf16_short", Row::Utf16Character, {0x41}, false, "N/A"},
        RowCase{"guid_le", Row::Guid,
                {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}, false,
                "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
        RowCase{"guid_be", Row::Guid,
                {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}, true,
                "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
        RowCase{"guid_short", Row::Guid, Bytes(15, 0), false, "N/A"},
        RowCase{"bits", Row::ByteBits, {0xA5, 0xFF}, false, "10100101"},
        // 2021-06-15 13:45:30: date (41 << 9 | 6 << 5 | 15) = 0x52CF, time (13 << 11 | 45 << 5 | 15) = 0x6DAF.
        RowCase{"dos", Row::DosDateTime, {0xAF, 0x6D, 0xCF, 0x52}, false, "2021-06-15 13:45:30"},
        RowCase{"dos_be", Row::DosDateTime, {0x52, 0xCF, 0x6D, 0xAF}, true, "2021-06-15 13:45:30"},
        RowCase{"dos_month_zero", Row::DosDateTime, {0, 0, 0, 0}, false, kNone},
        RowCase{"unix32_epoch", Row::UnixTime32, {0, 0, 0, 0}, false, "1970-01-01 00:00:00 UTC"},
        RowCase{"unix32_negative", Row::UnixTime32, {0xFF, 0xFF, 0xFF, 0xFF}, false, "1969-12-31 23:59:59 UTC"},
        RowCase{"unix32_max", Row::UnixTime32, {0xFF, 0xFF, 0xFF, 0x7F}, false, "2038-01-19 03:14:07 UTC"},
        RowCase{"unix64", Row::UnixTime64, {0x00, 0x5E, 0xD0, 0xB2, 0, 0, 0, 0}, false, "2065-01-24 05:20:00 UTC"},
        RowCase{"unix64_far", Row::UnixTime64, {0, 0, 0, 0, 0, 0, 0, 0x7F}, false, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Every value shown reads back into the bytes it was shown from.
TEST(InspectorParseTest, ShownValuesReadBack)
{
    // Valid little-endian values; the loop also reads them big-endian.
    const std::vector<std::pair<Row, Bytes>> values = {
        {Row::Utf8Character, {0xE5, 0xAD, 0x97}},
        {Row::Utf16Character, {0x3D, 0xD8, 0x00, 0xDE}},
        {Row::Guid, {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}},
        {Row::ByteBits, {0x05}},
        {Row::DosDateTime, {0xAF, 0x6D, 0xCF, 0x52}},
        {Row::UnixTime32, {0xFF, 0xFF, 0xFF, 0x7F}},
        {Row::UnixTime64, {0x00, 0x5E, 0xD0, 0xB2, 0, 0, 0, 0}},
    };
    for (bool bigEndian : {false, true}) {
        for (const auto& [row, bytes] : values) {
            // In the other byte order some of them are no value (or another
            // one, of fewer bytes): what is shown reads back as the bytes
            // the value takes.
            const std::string shown = inspector::format(row, bytes.data(), int64_t(bytes.size()), bigEndian);
            // Only the big-endian reading may give no value.
            if (shown == inspector::kNoValue) {
                EXPECT_TRUE(bigEndian) << shown;
                continue;
            }
            // The number of bytes the value takes, for example 3 for the UTF-8 character, since a
            // value can use fewer bytes than the case supplies.
            const int size = inspector::valueSize(row, bytes.data(), int64_t(bytes.size()), bigEndian);
            Bytes parsed;
            ASSERT_TRUE(inspector::parse(row, shown, bigEndian, parsed)) << shown;
            // Only that prefix must come back from parsing what was shown.
            EXPECT_EQ(parsed, Bytes(bytes.begin(), bytes.begin() + size)) << shown;
        }
    }
}

TEST(InspectorParseTest, TypedForms)
{
    Bytes bytes;
    // The "U+" form of é gives the UTF-8 bytes C3 A9.
    ASSERT_TRUE(inspector::parse(Row::Utf8Character, "U+00E9", false, bytes));
    EXPECT_EQ(bytes, (Bytes{0xC3, 0xA9}));
    // The character itself, written big-endian in UTF-16, gives 00 E9.
    ASSERT_TRUE(inspector::parse(Row::Utf16Character, "\xC3\xA9", true, bytes));
    EXPECT_EQ(bytes, (Bytes{0x00, 0xE9}));
    ASSERT_TRUE(inspector::parse(Row::Guid, "00112233445566778899aabbccddeeff", false, bytes));
    // Bare hex without braces or dashes is accepted; byte 0 is 0x33 because the first group is
    // swapped in little-endian.
    EXPECT_EQ(bytes[0], 0x33);
    ASSERT_TRUE(inspector::parse(Row::ByteBits, "101", false, bytes));
    EXPECT_EQ(bytes, (Bytes{0x05}));
    ASSERT_TRUE(inspector::parse(Row::UnixTime32, "1970-01-02", false, bytes));
    // A date alone reads as midnight: 86400 seconds = 0x15180, stored little-endian as 80 51 01
    // 00.
    EXPECT_EQ(bytes, (Bytes{0x80, 0x51, 0x01, 0x00}));
}

TEST(InspectorParseTest, RefusesWhatIsNoValueOfTheRow)
{
    // Refused for these reasons: two characters; a surrogate; a code point past U+10FFFF; a code
    // point that contradicts the character; a GUID one digit short or with a non-hex digit; a
    // non-binary digit; nine bits; a DOS date before 1980; 29 February 2021; an odd second; hour
    // 24; one second past the 32-bit maximum; one second before its minimum; and month 13.
    const std::vector<std::pair<Row, std::string>> refused = {
        {Row::Utf8Character, ""},
        {Row::Utf8Character, "ab"},
        {Row::Utf8Character, "U+D800"},
        {Row::Utf8Character, "U+110000"},
        {Row::Utf8Character, "A (U+0042)"},
        {Row::Utf16Character, "xy"},
        {Row::Guid, "{00112233-4455-6677-8899-AABBCCDDEEF}"},
        {Row::Guid, "{00112233-4455-6677-8899-AABBCCDDEEFG}"},
        {Row::ByteBits, "102"},
        {Row::ByteBits, "111100001"},
        {Row::DosDateTime, "1979-12-31 00:00:00"},
        {Row::DosDateTime, "2021-02-29 00:00:00"},
        {Row::DosDateTime, "2021-06-15 13:45:31"},
        {Row::DosDateTime, "2021-06-15 24:00:00"},
        {Row::UnixTime32, "2038-01-19 03:14:08"},
        {Row::UnixTime32, "1901-12-13 20:45:51"},
        {Row::UnixTime32, "yesterday"},
        {Row::UnixTime64, "2021-13-01"},
    };
    // Each refusal is checked in little-endian only.
    for (const auto& [row, text] : refused) {
        Bytes bytes;
        EXPECT_FALSE(inspector::parse(row, text, false, bytes)) << text;
    }
}

// A built-in type named as the registry knows it, the typed text, and the bytes expected when it
// is accepted.
struct TypeEditCase {
    const char* type;
    std::string text;
    bool bigEndian;
    bool accepted;
    Bytes bytes;
};

TEST(InspectorParseTest, BuiltinTypesTakeOnlyValuesThatFit)
{
    // A fresh registry already holds the built-in types looked up by name below.
    TypeRegistry registry;
    // Each range is checked at its boundary and one step past it. 1.5 is 0x3FC00000 stored
    // little-endian. 1e39 exceeds float, and trailing text is refused. The FILETIME epoch is all
    // zero bytes. SYSTEMTIME is eight 16-bit fields: 2004 = 0x07D4, then month 5, weekday 4 (a
    // Thursday), and day 6.
    const TypeEditCase cases[] = {
        {"unsigned byte", "255", false, true, {0xFF}},
        {"unsigned byte", "256", false, false, {}},
        {"unsigned byte", "-1", false, false, {}},
        {"signed byte", "-128", false, true, {0x80}},
        {"signed byte", "128", false, false, {}},
        {"signed byte", "12x", false, false, {}},
        {"unsigned short", "0x1234", true, true, {0x12, 0x34}},
        {"signed short", "-32769", false, false, {}},
        {"unsigned long", "4294967295", false, true, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"signed long", "2147483648", false, false, {}},
        {"signed quad", "-1", false, true, Bytes(8, 0xFF)},
        {"signed quad", "9223372036854775808", false, false, {}},
        {"unsigned quad", "18446744073709551615", false, true, Bytes(8, 0xFF)},
        {"unsigned quad", "-1", false, false, {}},
        {"float", "1.5", false, true, {0x00, 0x00, 0xC0, 0x3F}},
        {"float", "1e39", false, false, {}},
        {"float", "1.5kg", false, false, {}},
        {"double", "-2", true, true, {0xC0, 0x00, 0, 0, 0, 0, 0, 0}},
        {"FILETIME", "1601-01-01 00:00:00:000", false, true, Bytes(8, 0)},
        {"FILETIME", "not a time", false, false, {}},
        {"SYSTEMTIME", "2004-5-6 7:08:09:10", false, true,
         {0xD4, 0x07, 5, 0, 4, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0}},
        {"SYSTEMTIME", "2004-13-6", false, false, {}},
    };
    for (const TypeEditCase& c : cases) {
        const TypeNode* type = registry.findType(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        Bytes bytes;
        EXPECT_EQ(inspector::parseTypeValue(*type, c.text, c.bigEndian, bytes), c.accepted) << c.type << " " << c.text;
        // Bytes are compared only for accepted edits; refused ones leave nothing to check.
        if (c.accepted)
            EXPECT_EQ(bytes, c.bytes) << c.type << " " << c.text;
    }
}

TEST(InspectorParseTest, SystemTimeValidity)
{
    const Bytes valid{0xD4, 0x07, 5, 0, 4, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0};
    EXPECT_TRUE(inspector::isValidSystemTime(valid.data(), false));
    const Bytes reversed(valid.rbegin(), valid.rend());
    // The whole 16 bytes reversed and read big-endian still count as valid.
    EXPECT_TRUE(inspector::isValidSystemTime(reversed.data(), true));
    // Text bytes read as fields give month 17996 and the like.
    const Bytes text{'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'};
    EXPECT_FALSE(inspector::isValidSystemTime(text.data(), false));
    EXPECT_FALSE(inspector::isValidSystemTime(Bytes(16, 0).data(), false));
}

}  // namespace
