// own
#include "resources/formatparser.h"
#include "resources/stringtable.h"
#include "resources/stringtable_data.h"

// third party
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using resources::FormatArgument;

namespace {

struct Mismatch {
    std::string format;
    std::string problem;
};
// The handler is installed as a plain function's address, so recordMismatch stores into this
// namespace-level vector rather than into any object.
std::vector<Mismatch> g_mismatches;

void recordMismatch(const std::string& format, const std::string& problem)
{
    g_mismatches.push_back({format, problem});
}

// Records the mismatches of one test instead of failing it.
class RecordedMismatches {
public:
    // Installs recordMismatch and saves whichever handler was installed before, then clears
    // mismatches left by an earlier test. The destructor puts the saved handler back, so later
    // tests again fail on any mismatch.
    RecordedMismatches() : m_previous(setFormatMismatchHandler(&recordMismatch)) { g_mismatches.clear(); }
    ~RecordedMismatches() { setFormatMismatchHandler(m_previous); }
    const std::vector<Mismatch>& list() const { return g_mismatches; }

private:
    FormatMismatchHandler m_previous;
};

struct ArgumentsCase {
    const char* name;
    const char* format;
    std::vector<FormatArgument> arguments;
    std::string expected;   // written from printf's rules, not from the code
};

struct MismatchCase {
    const char* name;
    const char* format;
    std::vector<FormatArgument> arguments;
    std::string shown;        // the format with the culprit marked
    std::string problemPart;  // part of what the handler is told
};

// Uses each case's name as the gtest parameter suffix. Names must therefore be unique within an
// instantiation and made of letters, digits and underscores.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

}  // namespace

class FittingArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(FittingArguments, FormatAsPrintfWould)
{
    // While this guard lives, mismatches are only recorded, so the next check must confirm that
    // none occurred rather than rely on a failure.
    RecordedMismatches mismatches;
    EXPECT_EQ(resources::formatArguments(GetParam().format, GetParam().arguments), GetParam().expected);
    EXPECT_TRUE(mismatches.list().empty());
}

const int64_t kInt64Min = std::numeric_limits<int64_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Conversions, FittingArguments,
    ::testing::Values(
        ArgumentsCase{"d", "%d", {42}, "42"}, ArgumentsCase{"i", "%i", {-7}, "-7"}, ArgumentsCase{"u", "%u", {42u}, "42"},
        ArgumentsCase{"x", "%x", {255}, "ff"}, ArgumentsCase{"X", "%X", {255}, "FF"}, ArgumentsCase{"o", "%o", {8}, "10"},
        ArgumentsCase{"c", "[%c]", {'A'}, "[A]"}, ArgumentsCase{"s", "<%s>", {"abc"}, "<abc>"},
        ArgumentsCase{"f", "%f", {1.5}, "1.500000"}, ArgumentsCase{"e", "%e", {1500.0}, "1.500000e+03"},
        ArgumentsCase{"g", "%g", {0.0001}, "0.0001"}, ArgumentsCase{"FloatArgument", "%.1f", {2.25f}, "2.2"},
        ArgumentsCase{"LongDouble", "%Lf", {1.5L}, "1.500000"}, ArgumentsCase{"Percent", "100%% %d", {5}, "100% 5"},
        ArgumentsCase{"OnlyPercents", "%%%%", {}, "%%"}, ArgumentsCase{"NoConversions", "plain", {}, "plain"},
        ArgumentsCase{"Empty", "", {}, ""}),
    caseName<ArgumentsCase>);

// Zero padding goes after the sign: "%05d" of -42 gives "-0042". A precision on an integer pads
// with zeros the same way: "%.4d" of 7 gives "0007".
INSTANTIATE_TEST_SUITE_P(
    FlagsWidthPrecision, FittingArguments,
    ::testing::Values(ArgumentsCase{"Width", "%5d", {42}, "   42"}, ArgumentsCase{"LeftAligned", "%-5d|", {42}, "42   |"},
                      ArgumentsCase{"ZeroPadded", "%05d", {-42}, "-0042"}, ArgumentsCase{"Plus", "%+d", {5}, "+5"},
                      ArgumentsCase{"Space", "% d", {5}, " 5"}, ArgumentsCase{"AlternateHex", "%#x", {255}, "0xff"},
                      ArgumentsCase{"AlternateOctal", "%#o", {8}, "010"},
                      ArgumentsCase{"StringPrecision", "%.3s", {"abcdef"}, "abc"},
                      ArgumentsCase{"StringWidth", "%-6s|%4s", {"ab", "cd"}, "ab    |  cd"},
                      ArgumentsCase{"FloatWidthPrecision", "%8.3f", {3.14159}, "   3.142"},
                      ArgumentsCase{"IntegerPrecision", "%.4d", {7}, "0007"}),
    caseName<ArgumentsCase>);

// The table's "%I64" spellings and the C lengths; each integer is converted to
// the conversion's C type, as a correct varargs call would have passed it.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FittingArguments,
    ::testing::Values(ArgumentsCase{"I64dMin", "%I64d", {kInt64Min}, "-9223372036854775808"},
                      ArgumentsCase{"I64uOfMinusOne", "%I64u", {int64_t{-1}}, "18446744073709551615"},
                      ArgumentsCase{"I64XOfMinusOne", "%I64X", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
                      ArgumentsCase{"I64XPadded", "%08I64X", {int64_t{0xABC}}, "00000ABC"},
                      ArgumentsCase{"I64xFromUnsigned", "%I64x", {uint64_t{0xDEADBEEFCAFE}}, "deadbeefcafe"},
                      ArgumentsCase{"ll", "%lld", {std::numeric_limits<long long>::max()}, "9223372036854775807"},
                      ArgumentsCase{"l", "%lu", {std::numeric_limits<unsigned long>::max()}, "18446744073709551615"},
                      ArgumentsCase{"h", "%hd", {70000}, "4464"}, ArgumentsCase{"hh", "%hhu", {257}, "1"},
                      ArgumentsCase{"IntOfMinusOneAsHex", "%x", {-1}, "ffffffff"},
                      ArgumentsCase{"WideValueAsInt", "%x", {int64_t{-1}}, "ffffffff"},
                      ArgumentsCase{"LongOfMinusOneAsHex", "%lx", {-1}, "ffffffffffffffff"},
                      ArgumentsCase{"UnsignedAsSigned", "%d", {4294967295u}, "-1"},
                      ArgumentsCase{"CharacterFromWideInteger", "%c", {int64_t{'z'}}, "z"}),
    caseName<ArgumentsCase>);

// A '%' that printf could not read as a conversion start is plain text.
INSTANTIATE_TEST_SUITE_P(
    PlainPercent, FittingArguments,
    ::testing::Values(ArgumentsCase{"BeforeLetter", "data=data%value", {}, "data=data%value"},
                      ArgumentsCase{"AtTheEnd", "100%", {}, "100%"},
                      ArgumentsCase{"BeforeConversion", "%v %d", {3}, "%v 3"}),
    caseName<ArgumentsCase>);

class MismatchedArguments : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(MismatchedArguments, ShowTheMarkedFormatAndTellTheHandler)
{
    RecordedMismatches mismatches;
    // On a mismatch, the result is the format with the culprit wrapped in "[!" and "]", or with
    // "[!+n]" appended for n surplus arguments. For example, "%d and %d" with only {1} gives "%d
    // and [!%d]".
    EXPECT_EQ(resources::formatArguments(GetParam().format, GetParam().arguments), GetParam().shown);
    // Each case has one culprit, and the handler must be called exactly once, with the unmodified
    // format.
    ASSERT_EQ(mismatches.list().size(), 1u);
    EXPECT_EQ(mismatches.list()[0].format, GetParam().format);
    // Only a substring of the problem text is required, so the rest of the handler's wording can
    // change without breaking these cases.
    EXPECT_NE(mismatches.list()[0].problem.find(GetParam().problemPart), std::string::npos)
        << mismatches.list()[0].problem;
}

// For an unknown conversion, only the part read before the parser gave up is marked. "%*d" marks
// "%*" and "%I32d" marks "%I", and the rest stays plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, MismatchedArguments,
    ::testing::Values(
        MismatchCase{"TooFew", "%d and %d", {1}, "%d and [!%d]", "conversion 2 \"%d\" has no argument"},
        MismatchCase{"NoneGiven", "'%s'", {}, "'[!%s]'", "has no argument"},
        MismatchCase{"TooMany", "%I64d bytes", {1, 2, 3}, "%I64d bytes[!+2]", "2 argument(s) more"},
        MismatchCase{"TooManyForPlainText", "plain", {"x"}, "plain[!+1]", "1 argument(s) more"},
        MismatchCase{"IntegerForString", "in '%s'", {5}, "in '[!%s]'", "takes a string, the argument is a signed"},
        MismatchCase{"StringForInteger", "%I64d 字节", {"12"}, "[!%I64d] 字节", "takes an integer, the argument is a string"},
        MismatchCase{"IntegerForFloating", "%.2f", {2}, "[!%.2f]", "takes a floating value"},
        MismatchCase{"FloatingForInteger", "%x", {2.0}, "[!%x]", "takes an integer"},
        MismatchCase{"FloatingForCharacter", "%c", {65.0}, "[!%c]", "takes an integer"},
        MismatchCase{"SecondOfTwo", "%s: %d", {"a", "b"}, "%s: [!%d]", "conversion 2"},
        MismatchCase{"Pointer", "%p", {1}, "[!%p]", "unknown conversion \"%p\""},
        MismatchCase{"StarWidth", "%*d", {3, 4}, "[!%*]d", "unknown conversion"},
        MismatchCase{"OtherIntegerLength", "%I32d", {1}, "[!%I]32d", "unknown conversion"},
        MismatchCase{"WideString", "%ls", {"a"}, "[!%ls]", "unknown conversion"},
        MismatchCase{"ShortFloating", "%hf", {1.0}, "[!%hf]", "unknown conversion"},
        MismatchCase{"LongDoubleInteger", "%Ld", {1}, "[!%Ld]", "unknown conversion"},
        MismatchCase{"UnfinishedAtTheEnd", "width %5", {1}, "width [!%5]", "unknown conversion"}),
    caseName<MismatchCase>);

TEST(FormatString, TakesTheCallersArgumentTypes)
{
    const std::string path = "/tmp/a b";
    char buffer[] = "buf";
    const char* none = nullptr;
    EXPECT_EQ(formatString("%I64d in '%s' (%d)", int64_t(3), "a.bin", 7), "3 in 'a.bin' (7)");
    // A std::string, a char pointer, a char array and a null char pointer are all accepted for %s;
    // the null pointer prints as "(null)".
    EXPECT_EQ(formatString("%s|%s|%s|%s", path, path.c_str(), buffer, none), "/tmp/a b|/tmp/a b|buf|(null)");
    // Each integer type is widened or narrowed to the conversion's type: size_t to %I64u, short to
    // %d, uint8_t to %u.
    EXPECT_EQ(formatString("%I64u %I64d %d %u", size_t{7}, static_cast<long long>(-2), short{-3}, uint8_t{200}),
              "7 -2 -3 200");
    // A float argument is formatted at its exact value; 0.25 is an exact tie and rounds to "0.2",
    // matching printf.
    EXPECT_EQ(formatString(std::string("%.1f %g"), 0.25f, 1e20), "0.2 1e+20");
    EXPECT_EQ(formatStringId(msg::OccurrencesFoundInFile, int64_t(2), "x.txt"), "2 发生(s)已经被发现在 'x.txt'");
}

TEST(FormatString, StringsAreCutAtANulAsPrintfCutsThem)
{
    // The five bytes include an embedded NUL. %s stops there as it would for a C string, so width
    // 3 pads the remaining "ab" with one space.
    const std::string withNul("ab\0cd", 5);
    EXPECT_EQ(formatString("[%s]", withNul), "[ab]");
    EXPECT_EQ(formatString("[%3s]", withNul), "[ ab]");
}

TEST(FormatString, LongResultsAreWhole)
{
    const std::string longText(5000, 'y');
    EXPECT_EQ(formatString("%s!", longText), longText + "!");
    // The width alone makes a 6000-byte result: 5999 spaces followed by the digit.
    EXPECT_EQ(formatString("%6000d", 1), std::string(5999, ' ') + "1");
}

TEST(FormatString, MismatchFailsTheRunningTest)
{
    // The test main's handler: a mismatch anywhere fails the test that made it.
    EXPECT_NONFATAL_FAILURE(formatString("%d", "not a number"), "format mismatch");
}

// Every message text, in both languages, reads as a format: a '%' in a text
// is a conversion the formatter knows or plain text, never an unknown one.
TEST(StringTableFormats, EveryTextParses)
{
    // Both language tables are read straight from the data layer, so no LanguageGuard is needed.
    for (UiLanguage language : {UiLanguage::Chinese, UiLanguage::English}) {
        const resources::detail::TextEntry* entries = resources::detail::messageEntries(language);
        int withConversions = 0;
        for (std::size_t i = 0; i < resources::detail::messageEntryCount(language); ++i) {
            const resources::ParsedFormat parsed = resources::parseFormat(entries[i].text);
            // valid() fails only when a '%' starts a conversion the parser does not know. A '%'
            // that cannot start a conversion, as in the plain-percent cases, is read as text.
            EXPECT_TRUE(parsed.valid()) << entries[i].id << ": " << entries[i].text;
            // The count is kept per language. A table in which no text at all yields a conversion
            // fails the check below, so a parser that silently reads everything as text cannot
            // pass.
            withConversions += parsed.conversionCount() > 0 ? 1 : 0;
        }
        EXPECT_GT(withConversions, 0);
    }
}
