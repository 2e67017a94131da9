// own
#include "resources/stringtable.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <limits>
#include <string>

struct TextCase {
    int id;
    const char* text;
};

class StringTexts : public ::testing::TestWithParam<TextCase> {};

// Exact equality means the escapes in the table data must already have become the real characters,
// such as newlines and quotes.
TEST_P(StringTexts, AreExactlyTheInterfaceTexts)
{
    EXPECT_TRUE(hasString(GetParam().id));
    EXPECT_EQ(loadString(GetParam().id), GetParam().text);
}

// A sample across the table: escapes turned into the real characters, quotes
// inside texts, formats, and ids that only appear in tables.
INSTANTIATE_TEST_SUITE_P(
    Samples, StringTexts,
    ::testing::Values(TextCase{msg::CannotCreateFile, "无法创建文件."}, TextCase{msg::NothingFound, "什么也找不到."},
                      TextCase{msg::OccurrencesFound, "%I64d 发生(s)被发现."},
                      TextCase{msg::BackupQuestion, "你想创建一个备份文件吗？\n\n注：选择菜单“选项” - >“设置” - >“常规”页禁用此消息."},
                      TextCase{msg::SaveSectorChangesQuestion, "尊敬的用户，\n\n您目前的扇区进行了更改，你要保存的变化？"},
                      TextCase{msg::InvertCaseDescription, "替换字符数据的逆字符的大小写.例如 \"Test\" will be \"tEST\"."},
                      TextCase{msg::OperationAdd, "add"}, TextCase{msg::OperationDivide, "devide"},
                      TextCase{msg::PaneChecksum, "校验"}, TextCase{msg::PaneFindInFiles, "在文件中查找"},
                      TextCase{msg::StatusOverwrite, "覆盖"}, TextCase{msg::StatusInsert, "插入"},
                      TextCase{msg::CannotOpenCompareFile, "无法打开文件.(%s)"}));

TEST(StringTable, UnknownIdsAreEmpty)
{
    // An unknown id and id 0 both give an empty text, not an error.
    EXPECT_FALSE(hasString(61697));   // not one of the program's messages
    EXPECT_EQ(loadString(61697), "");
    EXPECT_EQ(loadString(0), "");
    EXPECT_EQ(commandText(1), "");
}

TEST(StringTable, EveryMessageTextIsNonEmptyUtf8)
{
    int found = 0;
    // Only ids 61440 to 61599 inclusive are scanned, and gaps are skipped through hasString. The
    // found > 0 check catches a range that misses the table entirely.
    for (int id = 61440; id <= 61599; ++id) {
        if (!hasString(id))
            continue;
        ++found;
        const std::string& text = loadString(id);
        EXPECT_FALSE(text.empty()) << id;
        // Well-formed UTF-8: every lead byte followed by its continuation bytes.
        for (std::size_t i = 0; i < text.size();) {
            auto lead = static_cast<unsigned char>(text[i]);
            // A continuation byte in lead position (0x80 to 0xBF) gives length 0 and fails here.
            // By contrast, containsCjk in the English test treats such a byte as a two-byte lead.
            std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
            ASSERT_NE(length, 0u) << id;
            // The whole sequence must fit inside the text; a multibyte character cut off at the
            // end fails.
            ASSERT_LE(i + length, text.size()) << id;
            for (std::size_t k = 1; k < length; ++k)
                ASSERT_EQ(static_cast<unsigned char>(text[i + k]) & 0xC0, 0x80) << id;
            i += length;
        }
    }
    EXPECT_GT(found, 0);
}

struct FormatCase {
    const char* format;
    int64_t value;
    const char* expected;
};

class Int64Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Int64Formats, UseTheStandard64BitConversions)
{
    // The value is passed as int64_t, which is the argument type the "%I64" conversions expect.
    EXPECT_EQ(formatString(GetParam().format, GetParam().value), GetParam().expected);
}

// Negative values under unsigned conversions are read as 64-bit unsigned. -1 gives
// 18446744073709551615 with "%I64u" and sixteen F's with "%I64X"; int64 min keeps its full
// magnitude with "%I64d".
INSTANTIATE_TEST_SUITE_P(
    Formats, Int64Formats,
    ::testing::Values(FormatCase{"%I64d", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
                      FormatCase{"%I64d 字节", 1099511627776LL, "1099511627776 字节"},
                      FormatCase{"%08I64X", 0xABCLL, "00000ABC"},
                      FormatCase{"%I64X", -1, "FFFFFFFFFFFFFFFF"},
                      FormatCase{"%I64x", 0xDEADBEEFCAFELL, "deadbeefcafe"},
                      FormatCase{"%I64u", -1, "18446744073709551615"},
                      FormatCase{"%08I64d", 42, "00000042"},
                      FormatCase{"100%% %I64d", 5, "100% 5"}));

TEST(StringTable, FormatsMixIntsStringsAndIds)
{
    EXPECT_EQ(formatString("%I64d in '%s' (%d)", int64_t(3), "a.bin", 7), "3 in 'a.bin' (7)");
    // formatStringId looks up the text for the id in the current language and then formats it with
    // the arguments.
    EXPECT_EQ(formatStringId(msg::OccurrencesFoundInFile, int64_t(2), "x.txt"), "2 发生(s)已经被发现在 'x.txt'");
    EXPECT_EQ(formatStringId(msg::CannotOpenFile, "/tmp/a"), "无法打开文件'/tmp/a'.它不存在，或者它是由其他的程序中打开.");
    EXPECT_EQ(formatString(""), "");
    std::string longText(5000, 'y');
    // A 5000-byte argument must come back whole, so the result is not capped at some smaller
    // length.
    EXPECT_EQ(formatString("%s", longText.c_str()), longText);
}

struct MenuCase {
    int id;
    const char* text;
};

class MenuTexts : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuTexts, ComeFromTheCommandTables)
{
    // Separate ids may share one text, as the two print entries here do.
    EXPECT_EQ(commandText(GetParam().id), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MenuTexts,
    ::testing::Values(MenuCase{57643, "撤消(&U)\tCtrl+Z"}, MenuCase{57636, "查找...(&F)\tCtrl+F"},
                      MenuCase{32918, "相加(&A)"}, MenuCase{32934, "&XOR"}, MenuCase{32937, "大写(&P)"},
                      MenuCase{32771, "比较文件(&M)..."}, MenuCase{32912, "复制扇区(&C)"},
                      MenuCase{57607, "打印...(&P)\tCtrl+P"}, MenuCase{57608, "打印...(&P)\tCtrl+P"},
                      MenuCase{32818, "再次反转"}, MenuCase{57602, "关闭(&C)"}));
