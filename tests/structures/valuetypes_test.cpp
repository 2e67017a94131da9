// Value texts, parsing and name lookup of the built-in types.

// own
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// swap asks for the bytes to be read in reversed order. The buffer length is passed along, so a
// case with too few bytes expects N/A.
struct FormatCase {
    std::string type;
    Bytes bytes;
    bool swap;
    std::string expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, ShowsTheValueText)
{
    TypeRegistry registry;
    const FormatCase& c = GetParam();
    TypeNode* type = registry.findType(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_EQ(type->format(c.bytes.data(), static_cast<int64_t>(c.bytes.size()), c.swap), c.expected);
}

// A char of 0 shows as empty text. A one-byte type reads only the first byte, so swap changes
// nothing and the extra 0x01 is ignored. FILETIME 0x2710 = 10000 units of 100 ns is one
// millisecond. A count with its top bit set shows N/A.
INSTANTIATE_TEST_SUITE_P(
    BuiltinTypes, FormatTest,
    ::testing::Values(
        FormatCase{"unsigned short", {0xFF, 0xFF}, false, "65535"},
        FormatCase{"signed short", {0xFF, 0xFF}, false, "-1"},
        FormatCase{"signed long", {0x01, 0x00, 0x00, 0x00}, false, "1"},
        FormatCase{"signed long", {0x01, 0x00, 0x00, 0x00}, true, "16777216"},
        FormatCase{"unsigned long", {0x01, 0x00, 0x00}, false, "N/A"},
        FormatCase{"float", {0x00, 0x00, 0x80}, false, "N/A"},
        FormatCase{"SYSTEMTIME", Bytes(15, 0), false, "N/A"},
        FormatCase{"char", {0x41}, false, "A"},
        FormatCase{"char", {0x00}, false, ""},
        FormatCase{"unsigned byte", {0xFF}, false, "255"},
        FormatCase{"signed byte", {0xFF}, false, "-1"},
        FormatCase{"unsigned byte", {0x80, 0x01}, true, "128"},  // one byte: nothing to swap
        FormatCase{"unsigned long", {0xFF, 0xFF, 0xFF, 0xFF}, false, "4294967295"},
        FormatCase{"signed quad", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, "-1"},
        FormatCase{"unsigned quad", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, "18446744073709551615"},
        FormatCase{"unsigned quad", {0, 0, 0, 0, 0, 0, 0, 1}, true, "1"},
        FormatCase{"float", {0x00, 0x00, 0x80, 0x3F}, false, "1.000000e+00"},
        FormatCase{"float", {0x3F, 0x80, 0x00, 0x00}, true, "1.000000e+00"},
        FormatCase{"double", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, false, "1.000000e+00"},
        FormatCase{"double", {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}, false, "1.000000e-01"},
        // 100-ns units since 1601: 0 is the epoch; 1970-01-01 is 116444736000000000.
        FormatCase{"FILETIME", {0, 0, 0, 0, 0, 0, 0, 0}, false, "1601-01-01 00:00:00:000"},
        FormatCase{"FILETIME", {0x00, 0x80, 0x3E, 0xD5, 0xDE, 0xB1, 0x9D, 0x01}, false, "1970-01-01 00:00:00:000"},
        FormatCase{"FILETIME", {0x01, 0x9D, 0xB1, 0xDE, 0xD5, 0x3E, 0x80, 0x00}, true, "1970-01-01 00:00:00:000"},
        FormatCase{"FILETIME", {0x10, 0x27, 0, 0, 0, 0, 0, 0}, false, "1601-01-01 00:00:00:001"},
        FormatCase{"FILETIME", {0, 0, 0, 0, 0, 0, 0, 0x80}, false, "N/A"},
        // year 2004, month 5, weekday 4, day 6, 7:08:09, 10 ms
        FormatCase{"SYSTEMTIME", {0xD4, 0x07, 5, 0, 4, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0}, false,
                   "2004-05-06 07:08:09:010"},
        // the whole record reversed as one unit, not field by field
        FormatCase{"SYSTEMTIME", {0, 10, 0, 9, 0, 8, 0, 7, 0, 6, 0, 4, 0, 5, 0x07, 0xD4}, true,
                   "2004-05-06 07:08:09:010"}));

// An empty expected list means the text must be refused.
struct ParseCase {
    std::string type;
    std::string text;
    bool swap;
    Bytes expected;  // empty: refused
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheValueBytes)
{
    TypeRegistry registry;
    const ParseCase& c = GetParam();
    TypeNode* type = registry.findType(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_EQ(type->parse(c.text, c.swap), c.expected) << c.type << " '" << c.text << "'";
}

// Numbers out of a type's range are stored cut to the type's width, not refused: 300 into a byte
// gives 300 - 256 = 44 = 0x2C, and -1 into unsigned long gives all 0xFF. Blanks and a sign may
// lead and trailing text is ignored. A char takes only the first character, and an empty text
// gives 0. A float too large becomes infinity, while a double too large is refused. A SYSTEMTIME
// date alone zeroes the time, and its weekday field is filled in (4 here).
INSTANTIATE_TEST_SUITE_P(
    BuiltinTypes, ParseTest,
    ::testing::Values(
        ParseCase{"unsigned byte", "300", false, {0x2C}},
        ParseCase{"unsigned byte", "255", false, {0xFF}},
        ParseCase{"signed byte", "-1", false, {0xFF}},
        ParseCase{"signed short", "-2", false, {0xFE, 0xFF}},
        ParseCase{"signed short", "-2", true, {0xFF, 0xFE}},
        ParseCase{"unsigned short", "65535", false, {0xFF, 0xFF}},
        ParseCase{"signed long", "  +7 trailing", false, {7, 0, 0, 0}},
        ParseCase{"signed long", "16777216", true, {1, 0, 0, 0}},
        ParseCase{"unsigned long", "-1", false, {0xFF, 0xFF, 0xFF, 0xFF}},
        ParseCase{"signed quad", "-9223372036854775808", false, {0, 0, 0, 0, 0, 0, 0, 0x80}},
        ParseCase{"unsigned quad", "18446744073709551615", false, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        ParseCase{"char", "AB", false, {0x41}},
        ParseCase{"char", "", false, {0x00}},
        ParseCase{"float", "1", false, {0x00, 0x00, 0x80, 0x3F}},
        ParseCase{"float", "1.5e0", false, {0x00, 0x00, 0xC0, 0x3F}},
        ParseCase{"float", "-2.5E1", true, {0xC1, 0xC8, 0x00, 0x00}},
        ParseCase{"float", "1e39", false, {0x00, 0x00, 0x80, 0x7F}},  // beyond float: infinity
        // Read in double precision: the bytes of the double nearest 0.1.
        ParseCase{"double", "0.1", false, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
        ParseCase{"SYSTEMTIME", "2004-5-6 7:08:09:10", false,
                  {0xD4, 0x07, 5, 0, 4, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0}},
        ParseCase{"SYSTEMTIME", "2004-5-6", false, {0xD4, 0x07, 5, 0, 4, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        ParseCase{"FILETIME", "1970-1-1 0:0:0:0", false, {0x00, 0x80, 0x3E, 0xD5, 0xDE, 0xB1, 0x9D, 0x01}},
        ParseCase{"FILETIME", "1601-01-01 00:00:00:001", true, {0, 0, 0, 0, 0, 0, 0x27, 0x10}},
        // Not a number: refused, never unpredictable bytes.
        ParseCase{"unsigned byte", "abc", false, {}},
        ParseCase{"signed long", "", false, {}},
        ParseCase{"signed long", "-", false, {}},
        ParseCase{"unsigned quad", "99999999999999999999", false, {}},
        ParseCase{"float", "x1", false, {}},
        ParseCase{"double", ".", false, {}},
        ParseCase{"double", "1e999", false, {}},
        // Calendar fields without a FILETIME count are refused.
        ParseCase{"FILETIME", "1600-12-31 23:59:59:999", false, {}},
        ParseCase{"FILETIME", "2004-2-30", false, {}},
        ParseCase{"FILETIME", "2004-13-1", false, {}},
        ParseCase{"FILETIME", "", false, {}}));

// The local time zone is set for the process, so time_t texts are checked
// against a fixed zone and restored afterwards.
class TimeTTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text getenv returns is copied into a string, since a later setenv may change the
        // storage it points to.
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (m_hadZone)
            m_oldZone = old;
    }
    // Restores or removes TZ as found at SetUp. tzset makes the C library read the variable again,
    // so later tests see the old zone.
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Without the tzset call, local-time conversion would go on using the previously read zone.
    static void useZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

TEST_F(TimeTTest, ShowsAndReadsLocalTime)
{
    TypeRegistry registry;
    TypeNode* type = registry.findType("time_t");
    const Bytes epoch{0, 0, 0, 0};
    useZone("UTC0");
    // Unlike FILETIME, time_t text has no milliseconds field. 2004-05-06 07:08:09 UTC is
    // 0x4099E459 seconds, stored little-endian.
    EXPECT_EQ(type->format(epoch.data(), 4, false), "1970-01-01 00:00:00");
    EXPECT_EQ(type->parse("1970-01-01 00:00:00", false), epoch);
    EXPECT_EQ(type->parse("2004-05-06 07:08:09", false), (Bytes{0x59, 0xE4, 0x99, 0x40}));
    // In a POSIX TZ string the offset is subtracted to reach UTC, so "-2" lies two hours east. The
    // same zero count then shows 02:00, and parsing 02:00 gives zero back.
    useZone("XXX-2");  // two hours east of UTC
    EXPECT_EQ(type->format(epoch.data(), 4, false), "1970-01-01 02:00:00");
    EXPECT_EQ(type->parse("1970-01-01 02:00:00", false), epoch);
}

TEST_F(TimeTTest, NegativeCountShowsNothingAndTextsBeforeOrBeyondAreRefused)
{
    TypeRegistry registry;
    TypeNode* type = registry.findType("time_t");
    useZone("UTC0");
    const Bytes negative{0xFF, 0xFF, 0xFF, 0xFF};
    // The four 0xFF bytes are a count of -1, which shows as empty text. Dates before the epoch and
    // dates after the largest 32-bit count (early 2038) are refused, as is text that is no date.
    EXPECT_EQ(type->format(negative.data(), 4, false), "");
    EXPECT_TRUE(type->parse("1969-12-31 23:59:59", false).empty());
    EXPECT_TRUE(type->parse("2040-01-01 00:00:00", false).empty());
    EXPECT_TRUE(type->parse("not a date", false).empty());
}

TEST(FormatAndParse, EveryTypeRoundTripsItsOwnTextBothByteOrders)
{
    TypeRegistry registry;
    // Sixteen bytes cover the largest built-in type, and each type reads its own first size()
    // bytes of them.
    const Bytes sample{0x10, 0x32, 0x54, 0x76, 0x18, 0x2A, 0x3C, 0x01, 0x05, 0x00, 0x03, 0x00, 0x0C, 0x00, 0x07, 0x00};
    for (const auto& type : registry.builtinTypes()) {
        if (type->name() == "time_t" || type->name() == "SYSTEMTIME" || type->name() == "char")
            continue;  // local-zone dependent; weekday not in the text; a code-page character
        for (bool swap : {false, true}) {
            std::string text = type->format(sample.data(), static_cast<int64_t>(sample.size()), swap);
            Bytes bytes = type->parse(text, swap);
            // A text that does not parse back to a value of the type's full width stops the test
            // at that type.
            ASSERT_EQ(static_cast<int>(bytes.size()), type->size()) << type->name() << " " << text;
            // Floating texts keep six digits and FILETIME texts whole milliseconds.
            if (type->name() == "float" || type->name() == "double" || type->name() == "FILETIME") {
                EXPECT_EQ(type->format(bytes.data(), type->size(), swap), text) << type->name();
            } else {
                // Integer types must give back the exact bytes they were shown from, in both byte
                // orders.
                EXPECT_EQ(bytes, Bytes(sample.begin(), sample.begin() + type->size())) << type->name() << " " << text;
            }
        }
    }
}

struct LookupCase {
    std::string text;
    std::string expected;  // the name of the type found; empty: none
};

class FindTypeTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindTypeTest, FindsTheTypeANameDenotes)
{
    TypeRegistry registry;
    // Each lookup runs against a fresh registry holding Outer with Inner nested in it.
    TypeNode* outer = addDefinition(registry, "Outer", 1, {});
    outer->addNested(makeDefinition("Inner", 1, {}));
    const LookupCase& c = GetParam();
    TypeNode* found = registry.findType(c.text);
    EXPECT_EQ(found != nullptr ? found->name() : std::string(), c.expected) << "'" << c.text << "'";
}

// Built-in names and their aliases (int, dword, UINT8, unsigned char) match in any case, with
// blanks or without them. User names match only with the same case, and a nested type only under
// its qualified name. A trailing "::" still finds Outer. A built-in cannot be qualified, and a
// 256-character name finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, FindTypeTest,
    ::testing::Values(LookupCase{"unsigned int", "unsigned long"}, LookupCase{"UINT8", "unsigned byte"},
                      LookupCase{"signed", "signed long"}, LookupCase{"int", "signed long"},
                      LookupCase{"UNSIGNED LONG", "unsigned long"}, LookupCase{"unsignedlong", "unsigned long"},
                      LookupCase{"Unsigned  Long", "unsigned long"}, LookupCase{"\tunsigned\tchar ", "unsigned byte"},
                      LookupCase{"Signed Byte", "signed byte"}, LookupCase{"dword", "unsigned long"},
                      LookupCase{"filetime", "FILETIME"}, LookupCase{"Outer", "Outer"},
                      LookupCase{"Outer::Inner", "Inner"}, LookupCase{"Inner", ""}, LookupCase{"outer", ""},
                      LookupCase{"Outer::", "Outer"}, LookupCase{"Outer::Missing", ""}, LookupCase{"", ""},
                      LookupCase{"int::x", ""}, LookupCase{std::string(256, 'A'), ""}));

TEST(TypeRegistry, BuiltinListAndLargestSize)
{
    TypeRegistry registry;
    const std::vector<std::string> names{"unsigned byte", "signed byte", "char",        "signed short", "unsigned short",
                                         "unsigned long", "signed long", "signed quad", "unsigned quad", "float",
                                         "double",        "time_t",      "FILETIME",    "SYSTEMTIME"};
    const std::vector<int> sizes{1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 4, 8, 16};
    // Each built-in type is aligned to its own size.
    ASSERT_EQ(registry.builtinTypes().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(registry.builtinTypes()[i]->name(), names[i]);
        EXPECT_EQ(registry.builtinTypes()[i]->size(), sizes[i]);
        EXPECT_EQ(registry.builtinTypes()[i]->alignment(), sizes[i]);
    }
    EXPECT_EQ(registry.largestSize(), 16);
    // Three 16-byte SYSTEMTIMEs make 48 bytes. After relayout largestSize counts user definitions
    // too, so it rises from 16 to 48.
    TypeNode* big = addDefinition(registry, "Big", 1, {{"SYSTEMTIME", "t", {3}}});
    registry.resolveAndRelayoutAll();
    EXPECT_EQ(big->size(), 48);
    EXPECT_EQ(registry.largestSize(), 48);
}

}  // namespace
