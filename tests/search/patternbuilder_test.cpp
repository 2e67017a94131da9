// From typed text to searched bytes: the preview of every find type, parsing
// a preview into the pattern, case alternatives, and the history rule.

// own
#include "platform/codepage.h"
#include "tests/support/languageguard.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"
#include "search/patternbuilder.h"

// third party
#include <gtest/gtest.h>

namespace {

struct PreviewCase {
    const char* name;
    std::string typed;
    int findType;
    int textKind;
    bool bigEndian;
    std::string preview;
    std::vector<uint8_t> primary;
};

class PreviewTest : public ::testing::TestWithParam<PreviewCase> {};

// The preview is also parsed back into bytes, so each case checks both the shown text and the
// bytes searched; the false means letter case is matched.
TEST_P(PreviewTest, PreviewAndSearchedBytes)
{
    const PreviewCase& c = GetParam();
    const std::string preview = previewText(c.typed, c.findType, c.textKind, c.bigEndian);
    EXPECT_EQ(preview, c.preview);
    EXPECT_EQ(patternFromPreview(preview, c.textKind, false).primary, c.primary);
}

INSTANTIATE_TEST_SUITE_P(
    Hex, PreviewTest,
    ::testing::Values(PreviewCase{"Grouping", "41 4 2 424", FindHex, TextNone, false, "41 04 02 42 04 ",
                                  {0x41, 0x04, 0x02, 0x42, 0x04}},
                      PreviewCase{"PairsWithoutBlanks", "deadBEEF", FindHex, TextNone, false, "DE AD BE EF ",
                                  {0xDE, 0xAD, 0xBE, 0xEF}},
                      PreviewCase{"LeadingAndDoubleBlanks", "  a  b", FindHex, TextNone, false, "0A 0B ", {0x0A, 0x0B}},
                      PreviewCase{"NotHexReadsItsLeadingDigits", "4G G4", FindHex, TextNone, false, "04 00 ",
                                  {0x04, 0x00}},
                      PreviewCase{"Empty", "", FindHex, TextNone, false, "", {}}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// Number types give their bytes as plain hex, in groups of eight digits for eight-byte types;
// bigEndian only picks the byte order, so 4660 (0x1234) is 34 12 little-endian and 12 34
// big-endian.
INSTANTIATE_TEST_SUITE_P(
    Values, PreviewTest,
    ::testing::Values(
        PreviewCase{"UnsignedShortLittle", "4660", FindUnsignedShort, TextNone, false, "3412", {0x34, 0x12}},
        PreviewCase{"UnsignedShortBig", "4660", FindUnsignedShort, TextNone, true, "1234", {0x12, 0x34}},
        PreviewCase{"ByteMinusOne", "-1", FindUnsignedByte, TextNone, false, "FF", {0xFF}},
        PreviewCase{"ByteWrapsAt300", "300", FindUnsignedByte, TextNone, false, "2C", {0x2C}},
        PreviewCase{"ShortHexPrefix", "0x1234", FindUnsignedShort, TextNone, true, "1234", {0x12, 0x34}},
        PreviewCase{"SignedByteLeadingBlanksAndTail", "  -2abc", FindSignedByte, TextNone, false, "FE", {0xFE}},
        PreviewCase{"NoDigitsIsZero", "x5", FindSignedShort, TextNone, false, "0000", {0, 0}},
        PreviewCase{"LongLittle", "305419896", FindUnsignedLong, TextNone, false, "78563412", {0x78, 0x56, 0x34, 0x12}},
        PreviewCase{"LongNegativeBig", "-2", FindSignedLong, TextNone, true, "FFFFFFFE", {0xFF, 0xFF, 0xFF, 0xFE}},
        PreviewCase{"QuadOneLittle", "1", FindUnsignedQuad, TextNone, false, "01000000 00000000",
                    {1, 0, 0, 0, 0, 0, 0, 0}},
        PreviewCase{"QuadMaxUnsigned", "18446744073709551615", FindUnsignedQuad, TextNone, true, "FFFFFFFF FFFFFFFF",
                    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        PreviewCase{"FloatBig", "1.5", FindFloat, TextNone, true, "3FC00000", {0x3F, 0xC0, 0, 0}},
        PreviewCase{"FloatRoundsToSingle", "0.1", FindFloat, TextNone, true, "3DCCCCCD", {0x3D, 0xCC, 0xCC, 0xCD}},
        PreviewCase{"FloatExponentAndTail", " -2.5e1kg", FindFloat, TextNone, true, "C1C80000", {0xC1, 0xC8, 0, 0}},
        PreviewCase{"DoubleLittle", "1", FindDouble, TextNone, false, "00000000 0000F03F",
                    {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        PreviewCase{"DoubleIncompleteExponent", "2e", FindDouble, TextNone, true, "40000000 00000000",
                    {0x40, 0, 0, 0, 0, 0, 0, 0}},
        PreviewCase{"TabAndPlusSign", "\t+7", FindUnsignedByte, TextNone, false, "07", {0x07}},
        PreviewCase{"FloatBlanksAndPlusSign", "  +1.5", FindFloat, TextNone, true, "3FC00000", {0x3F, 0xC0, 0, 0}},
        PreviewCase{"NoSuchTypeGivesNothing", "12", FindTypeCount, TextNone, false, "", {}}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// Text previews are byte pairs with a trailing blank; "Either" gives the one-byte form, then "|",
// then the UTF-16 little-endian form, and the primary is only the part before the bar.
INSTANTIATE_TEST_SUITE_P(
    Text, PreviewTest,
    ::testing::Values(PreviewCase{"Ascii", "ab", FindText, TextAscii, false, "61 62 ", {0x61, 0x62}},
                      PreviewCase{"Unicode", "ab", FindText, TextUnicode, false, "61 00 62 00 ", {0x61, 0, 0x62, 0}},
                      PreviewCase{"Either", "ab", FindText, TextAsciiOrUnicode, false, "61 62 |61 00 62 00 ",
                                  {0x61, 0x62}},
                      PreviewCase{"ChineseInCodePage936", "中文", FindText, TextAscii, false, "D6 D0 CE C4 ",
                                  {0xD6, 0xD0, 0xCE, 0xC4}},
                      PreviewCase{"ChineseAsUtf16", "中文", FindText, TextUnicode, false, "2D 4E 87 65 ",
                                  {0x2D, 0x4E, 0x87, 0x65}}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// What is confirmed must be what the type takes: junk, values the type
// cannot hold and non-hexadecimal characters are refused with the reason,
// and the types' own spellings (-1 as an unsigned byte) stay accepted.
struct TypedCase {
    const char* name;
    std::string typed;
    int findType;
    int message;  // 0: accepted; else the string id of the reason
};

class TypedTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTextTest, AcceptedOrRefusedWithTheReason)
{
    const TypedCase& c = GetParam();
    const std::string problem = typedTextProblem(c.typed, c.findType);
    if (c.message == 0) {
        EXPECT_EQ(problem, "");
        return;
    }
    // The out-of-range reason names the type after the typed text; the other reasons take only the
    // typed text.
    const std::string text = c.message == msg::NumberOutOfRange
                                 ? formatStringId(c.message, c.typed.c_str(), findTypeName(c.findType))
                                 : formatStringId(c.message, c.typed.c_str());
    EXPECT_EQ(problem, text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTextTest,
    ::testing::Values(TypedCase{"HexGroups", "41 4 2 424", FindHex, 0},
                      TypedCase{"HexEmptyIsTheEmptyPatternsCase", "", FindHex, 0},
                      TypedCase{"HexLetters", "GG", FindHex, msg::NotHexData},
                      TypedCase{"HexText", "GLIBC_2", FindHex, msg::NotHexData},
                      TypedCase{"HexPrefix", "0x41", FindHex, msg::NotHexData},
                      TypedCase{"TextTakesAnything", "GG %s \\x", FindText, 0},
                      TypedCase{"ByteMinusOne", "-1", FindUnsignedByte, 0},
                      TypedCase{"ShortHexPrefix", "0x1234", FindUnsignedShort, 0},
                      TypedCase{"ByteBlanksAround", " 255 ", FindUnsignedByte, 0},
                      TypedCase{"SignedByteAsUnsigned", "200", FindSignedByte, 0},
                      TypedCase{"Byte300", "300", FindUnsignedByte, msg::NumberOutOfRange},
                      TypedCase{"ByteBelowSigned", "-129", FindSignedByte, msg::NumberOutOfRange},
                      TypedCase{"LongLetters", "abc", FindSignedLong, msg::NotANumber},
                      TypedCase{"ShortJunkAfter", "1x", FindUnsignedShort, msg::NotANumber},
                      TypedCase{"ShortEmpty", "", FindUnsignedShort, msg::NotANumber},
                      TypedCase{"ShortLoneSign", "-", FindSignedShort, msg::NotANumber},
                      TypedCase{"ShortLargest", "65535", FindUnsignedShort, 0},
                      TypedCase{"ShortTooLarge", "65536", FindSignedShort, msg::NumberOutOfRange},
                      TypedCase{"LongSmallest", "-2147483648", FindSignedLong, 0},
                      TypedCase{"LongBelowSigned", "-2147483649", FindUnsignedLong, msg::NumberOutOfRange},
                      TypedCase{"NoSuchTypeTakesAnything", "x", FindTypeCount, 0},
                      TypedCase{"QuadLargest", "18446744073709551615", FindUnsignedQuad, 0},
                      TypedCase{"QuadSmallest", "-9223372036854775808", FindSignedQuad, 0},
                      TypedCase{"QuadTooLarge", "18446744073709551616", FindUnsignedQuad, msg::NumberOutOfRange},
                      TypedCase{"QuadFarTooLarge", "99999999999999999999999", FindSignedQuad, msg::NumberOutOfRange},
                      TypedCase{"FloatExponent", "-2.5e1", FindFloat, 0},
                      TypedCase{"FloatTiny", "1e-50", FindFloat, 0},
                      TypedCase{"FloatTooLarge", "1e39", FindFloat, msg::NumberOutOfRange},
                      TypedCase{"DoubleTakesWhatFloatCannot", "1e39", FindDouble, 0},
                      TypedCase{"DoubleTooLarge", "1e309", FindDouble, msg::NumberOutOfRange},
                      TypedCase{"DoubleIncompleteExponent", "2e", FindDouble, msg::NotANumber},
                      TypedCase{"FloatUnitAfter", "2.5kg", FindFloat, msg::NotANumber},
                      TypedCase{"FloatInfinityIsNoNumber", "inf", FindFloat, msg::NotANumber}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(PatternFromPreview, EitherKindGivesASecondaryAndALoneDigitIsIgnored)
{
    // After the bar, "61 00 62 0" ends in a lone digit; it is dropped, so the secondary is 61 00
    // 62. "61 |", with nothing after the bar, gives an empty secondary.
    const SearchPattern pattern = patternFromPreview("61 62 |61 00 62 0", TextAsciiOrUnicode, false);
    EXPECT_EQ(pattern.primary, (std::vector<uint8_t>{0x61, 0x62}));
    EXPECT_EQ(pattern.secondary, (std::vector<uint8_t>{0x61, 0x00, 0x62}));
    EXPECT_TRUE(patternFromPreview("61 |", TextAsciiOrUnicode, false).secondary.empty());
}

struct CaseCase {
    const char* name;
    std::string typed;
    int textKind;
    std::vector<uint8_t> primary, primaryAlt, secondary, secondaryAlt;
};

class CaseAlternativesTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CaseAlternativesTest, LowerInThePatternUpperInTheAlternatives)
{
    const CaseCase& c = GetParam();
    // With the last argument true, letter case is ignored: the pattern holds the lower-case bytes
    // and the alternatives the upper-case ones, byte for byte in the same places. Bytes that are
    // no letter stay as they are in both.
    const SearchPattern pattern =
        patternFromPreview(previewText(c.typed, FindText, c.textKind, false), c.textKind, true);
    EXPECT_EQ(pattern.primary, c.primary);
    EXPECT_EQ(pattern.primaryAlt, c.primaryAlt);
    EXPECT_EQ(pattern.secondary, c.secondary);
    EXPECT_EQ(pattern.secondaryAlt, c.secondaryAlt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseAlternativesTest,
    ::testing::Values(
        CaseCase{"EitherKind", "Ab", TextAsciiOrUnicode, {0x61, 0x62}, {0x41, 0x42}, {0x61, 0, 0x62, 0}, {0x41, 0, 0x42, 0}},
        CaseCase{"UnicodeUnits", "aZ1", TextUnicode, {0x61, 0, 0x7A, 0, 0x31, 0}, {0x41, 0, 0x5A, 0, 0x31, 0}, {}, {}},
        // 乡 is 0x4E61 in UTF-16: its low byte looks like "a" but is no letter.
        CaseCase{"UnicodeUnitWithLetterLikeLowByte", "乡", TextUnicode, {0x61, 0x4E}, {}, {}, {}},
        // 俛 is 82 61 in code page 936: its second byte looks like "a".
        CaseCase{"DoubleByteCharacterLeftAlone", "俛A", TextAscii, {0x82, 0x61, 0x61}, {0x82, 0x61, 0x41}, {}, {}},
        CaseCase{"NoLettersNoAlternatives", "12", TextAscii, {0x31, 0x32}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<CaseCase>& info) { return std::string(info.param.name); });

TEST(CaseAlternatives, MatchCaseBuildsNone)
{
    // With case matched, the typed "A" keeps its 41 and no alternative is built.
    const SearchPattern pattern = patternFromPreview(previewText("Ab", FindText, TextAscii, false), TextAscii, false);
    EXPECT_EQ(pattern.primary, (std::vector<uint8_t>{0x41, 0x62}));
    EXPECT_TRUE(pattern.primaryAlt.empty());
}

TEST(ReplacementPreview, FollowsTheReplaceTypeOnlyForEitherKind)
{
    // The fourth argument changes the replacement bytes only for the "Either" kind, where 0 gives
    // UTF-16 and 1 the one-byte form. A Unicode text stays UTF-16, and a number follows its byte
    // order.
    EXPECT_EQ(replacementPreviewText("ab", FindText, TextAsciiOrUnicode, 0, false), "61 00 62 00 ");
    EXPECT_EQ(replacementPreviewText("ab", FindText, TextAsciiOrUnicode, 1, false), "61 62 ");
    EXPECT_EQ(replacementPreviewText("ab", FindText, TextUnicode, 1, false), "61 00 62 00 ");
    EXPECT_EQ(replacementPreviewText("4660", FindUnsignedShort, TextNone, 0, true), "1234");
}

TEST(History, CurrentFirstWithoutRepeatsAtMostTen)
{
    // The entry just used goes first and its older copy is removed, keeping the order of the rest.
    EXPECT_EQ(updatedHistory("abc", {"x", "abc", "y"}), (std::vector<std::string>{"abc", "x", "y"}));
    // Entries that differ only in case are both kept, since they are compared exactly.
    EXPECT_EQ(updatedHistory("Abc", {"abc"}), (std::vector<std::string>{"Abc", "abc"}));
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("t" + std::to_string(i));
    // A full list of ten drops its oldest entry, "t9", so "t8" is last.
    const std::vector<std::string> after = updatedHistory("new", ten);
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after.front(), "new");
    EXPECT_EQ(after.back(), "t8");
    // An empty text is still stored as an entry.
    EXPECT_EQ(updatedHistory("", {"a"}), (std::vector<std::string>{"", "a"}));
}

}  // namespace

// The find type list in the interface's language; the number types carry
// their English names in both.
TEST(FindTypeNames, FollowTheInterfaceLanguage)
{
    // The names are read in Chinese first, then in English after the switch made inside the
    // guard's scope.
    LanguageGuard chinese(UiLanguage::Chinese);
    EXPECT_STREQ(findTypeName(FindHex), "16进制");
    EXPECT_STREQ(findTypeName(FindText), "文本");
    setUiLanguage(UiLanguage::English);
    EXPECT_STREQ(findTypeName(FindHex), "Hex");
    EXPECT_STREQ(findTypeName(FindText), "Text");
    // The name of type 2 is the same English name in either language.
    EXPECT_STREQ(findTypeName(2), "Unsigned Byte(8 bits)");
    // An index past the last type gives an empty name.
    EXPECT_STREQ(findTypeName(FindTypeCount), "");
}
