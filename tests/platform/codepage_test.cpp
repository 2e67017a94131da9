// own
#include "platform/codepage.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <thread>

using namespace platform;

// One conversion pair: utf8 is the text as UTF-8, and ansi is the same text as it must read in the
// CP936 code page.
struct CodePageCase {
    const char* utf8;
    std::string ansi;   // CP936 bytes
};

class Cp936 : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(Cp936, ConvertsBothWays)
{
    // Every case first checks the active code page, because both conversions follow it; a test
    // that left another page set would fail here.
    EXPECT_EQ(ansiCodePage(), "CP936");
    EXPECT_EQ(utf8ToAnsi(GetParam().utf8), GetParam().ansi);
    EXPECT_EQ(ansiToUtf8(GetParam().ansi), GetParam().utf8);
}

// The empty and plain ASCII cases check that nothing is added or changed where CP936 and UTF-8
// agree byte for byte.
INSTANTIATE_TEST_SUITE_P(Texts, Cp936,
                         ::testing::Values(CodePageCase{"", ""}, CodePageCase{"abc 123", "abc 123"},
                                           CodePageCase{"中文", "\xD6\xD0\xCE\xC4"},
                                           CodePageCase{"偏移量: %I64d", "\xC6\xAB\xD2\xC6\xC1\xBF: %I64d"}));

TEST(CodePage, UnconvertibleAndInvalidInputIsReplacedNotDropped)
{
    // A character GBK lacks becomes '?', one per character.
    EXPECT_EQ(utf8ToAnsi("a\xF0\x9F\x98\x80" "b"), "a?b");
    // Invalid UTF-8 bytes become '?' too, and the rest still converts.
    EXPECT_EQ(utf8ToAnsi("\xFF" "中"), "?\xD6\xD0");
    // A lone lead byte at the end, and an invalid pair, become U+FFFD.
    EXPECT_EQ(ansiToUtf8("a\xD6"), "a\xEF\xBF\xBD");
    EXPECT_EQ(ansiToUtf8("\xFF" "a"), "\xEF\xBF\xBD" "a");
}

TEST(CodePage, Utf16RoundTripIncludingSurrogates)
{
    std::string text = "A中\xF0\x9F\x98\x80";
    std::string wide = utf8ToUtf16le(text);
    // The length is passed explicitly because the expected bytes contain NUL bytes, where a
    // C-string would end early; each UTF-16 unit takes two bytes, low byte first.
    EXPECT_EQ(wide, std::string("A\0\x2D\x4E\x3D\xD8\x00\xDE", 8));
    EXPECT_EQ(utf16leToUtf8(wide), text);
    // An odd trailing byte is not silently lost.
    EXPECT_EQ(utf16leToUtf8(std::string("A\0B", 3)), "A\xEF\xBF\xBD");
}

TEST(CodePage, GbkLeadBytes)
{
    // 0x7F and 0xFF sit just outside the range being checked, while 0x81 and 0xFE sit at its two
    // ends.
    EXPECT_FALSE(isAnsiLeadByte('A'));
    EXPECT_FALSE(isAnsiLeadByte(0x7F));
    EXPECT_TRUE(isAnsiLeadByte(0x81));
    EXPECT_TRUE(isAnsiLeadByte(0xD6));
    EXPECT_TRUE(isAnsiLeadByte(0xFE));
    EXPECT_FALSE(isAnsiLeadByte(0xFF));
}

TEST(CodePage, ChangingTheCodePageReachesEveryThread)
{
    // A name the converter does not know is refused and leaves CP936 in place.
    EXPECT_FALSE(setAnsiCodePage("NO-SUCH-CODEPAGE"));
    EXPECT_EQ(ansiCodePage(), "CP936");
    ASSERT_TRUE(setAnsiCodePage("ISO-8859-1"));
    std::string fromThread;
    bool leadInThread = true;
    std::thread worker([&] {
        fromThread = utf8ToAnsi("\xC3\xA9");   // é
        leadInThread = isAnsiLeadByte(0xD6);
    });
    worker.join();
    EXPECT_EQ(fromThread, "\xE9");
    EXPECT_FALSE(leadInThread);
    EXPECT_EQ(utf8ToAnsi("中"), "?");
    // Restoring CP936 matters because the code page is shared by the whole process, so later tests
    // that expect CP936 would fail otherwise.
    ASSERT_TRUE(setAnsiCodePage("CP936"));
    EXPECT_EQ(utf8ToAnsi("中"), "\xD6\xD0");
    EXPECT_TRUE(isAnsiLeadByte(0xD6));
}
