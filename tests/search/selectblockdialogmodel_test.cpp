// The select-block dialog apart from its widgets: a block by start and end or
// by start and length, in either base, checked against the document; the
// fields it opens with; their conversion between bases and kinds; and the
// base and kind it remembers.

// own
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "search/selectblockdialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

namespace {

struct BlockCase {
    const char* start;
    const char* second;
    bool byLength;
    bool inHex;
    int64_t first;  // the block, when taken
    int64_t last;
    int refusal;    // the message id of the refusal, 0 when taken
};

std::ostream& operator<<(std::ostream& out, const BlockCase& c)
{
    return out << c.start << (c.byLength ? " +" : " ..") << c.second << (c.inHex ? " hex" : " dec");
}

// The longest stretch of a message's text between its conversions (%s, %I64d).
std::string longestFixedPart(const std::string& format)
{
    std::string longest;
    std::string current;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%') {
            i = format.find_first_of("sdux", i);
            if (current.size() > longest.size())
                longest = current;
            current.clear();
            continue;
        }
        current += format[i];
    }
    return current.size() > longest.size() ? current : longest;
}

constexpr int64_t kSize = 0x1000;  // the document: offsets 0 .. 0xFFF
constexpr int kNotANumber = msg::NotANumber;

class SelectBlockFieldsCheck : public ::testing::TestWithParam<BlockCase> {};

TEST_P(SelectBlockFieldsCheck, TakesTheBlockOrRefusesWithTheReason)
{
    const BlockCase& c = GetParam();
    const SelectBlockFields fields{c.start, c.second, c.byLength, c.inHex};
    SelectBlockRange range{-7, -7};
    const std::string refusal = SelectBlockDialogModel::validate(fields, kSize, range);
    if (c.refusal == 0) {
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    } else {
        EXPECT_NE(refusal.find(longestFixedPart(loadString(c.refusal))), std::string::npos) << refusal;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, SelectBlockFieldsCheck, ::testing::Values(
    // End and length name the same block; a one-byte block; the document's edges.
    BlockCase{"16", "31", false, false, 16, 31, 0},
    BlockCase{"16", "16", true, false, 16, 31, 0},
    BlockCase{"10", "1F", false, true, 16, 31, 0},
    BlockCase{"10", "10", true, true, 16, 31, 0},
    BlockCase{" 5 ", " 5 ", false, false, 5, 5, 0},
    BlockCase{"0", "4096", true, false, 0, 4095, 0},
    BlockCase{"0xFFF", "1", true, false, 4095, 4095, 0},    // "0x" is hexadecimal in the decimal base too
    BlockCase{"4095", "0xFFF", false, false, 4095, 4095, 0},
    // Outside the document, or the wrong way round.
    BlockCase{"4096", "4096", false, false, 0, 0, msg::SelectBlockStartOutside},
    BlockCase{"-1", "3", false, false, 0, 0, msg::SelectBlockStartOutside},
    BlockCase{"16", "15", false, false, 0, 0, msg::SelectBlockEndOutside},
    BlockCase{"16", "4096", false, false, 0, 0, msg::SelectBlockEndOutside},
    BlockCase{"16", "0", true, false, 0, 0, msg::SelectBlockLengthOutside},
    BlockCase{"16", "-2", true, false, 0, 0, msg::SelectBlockLengthOutside},
    BlockCase{"16", "4081", true, false, 0, 0, msg::SelectBlockLengthOutside},
    BlockCase{"0", "7FFFFFFFFFFFFFFF", true, true, 0, 0, msg::SelectBlockLengthOutside},
    // Not numbers: the one rule's refusal.
    BlockCase{"", "5", false, false, 0, 0, kNotANumber},
    BlockCase{"1F", "40", false, false, 0, 0, kNotANumber},
    BlockCase{"16", "20x", true, false, 0, 0, kNotANumber},
    BlockCase{"G", "1", false, true, 0, 0, kNotANumber}));

TEST(SelectBlockFieldsCheck, TheRefusalNamesTheNumberAsTypedAndTheRoom)
{
    SelectBlockRange range;
    EXPECT_EQ(SelectBlockDialogModel::validate({"0x10", "5000", true, false}, kSize, range),
              formatStringId(msg::SelectBlockLengthOutside, "5000", kSize - 16));
    EXPECT_EQ(SelectBlockDialogModel::validate({" 9000", "1", true, false}, kSize, range),
              formatStringId(msg::SelectBlockStartOutside, "9000", kSize));
}

TEST(SelectBlockFieldsOpening, TheSelectionElseTheCaretInTheRememberedBaseAndKind)
{
    TempDir dir;
    CProfileFile profile(dir.file("global.ini"));
    SelectBlockFields fields = SelectBlockDialogModel::load(&profile, 32, 47, 48);
    EXPECT_EQ(fields.start, "32");
    EXPECT_EQ(fields.second, "47");
    EXPECT_FALSE(fields.byLength);
    EXPECT_FALSE(fields.inHex);

    SelectBlockDialogModel::save(&profile, {"", "", true, true});
    EXPECT_EQ(profile.GetInt(profile::SEC_DlgSelectBlock_CFG, "InHex", -1), 1);
    EXPECT_EQ(profile.GetInt(profile::SEC_DlgSelectBlock_CFG, "ByLength", -1), 1);
    fields = SelectBlockDialogModel::load(&profile, 32, 47, 48);
    EXPECT_EQ(fields.start, "00000020");
    EXPECT_EQ(fields.second, "00000010");
    // No selection: the caret's byte.
    fields = SelectBlockDialogModel::load(&profile, -1, -1, 300);
    EXPECT_EQ(fields.start, "0000012C");
    EXPECT_EQ(fields.second, "00000001");
    // Nothing remembered without a profile.
    fields = SelectBlockDialogModel::load(nullptr, -1, -1, 7);
    EXPECT_EQ(fields.start, "7");
    EXPECT_EQ(fields.second, "7");
}

TEST(SelectBlockFieldsOpening, ChangingBaseOrKindKeepsTheBlock)
{
    const SelectBlockFields decimalEnd{"100", "199", false, false};
    SelectBlockFields f = SelectBlockDialogModel::converted(decimalEnd, true, false);
    EXPECT_EQ(f.start, "100");
    EXPECT_EQ(f.second, "100");
    f = SelectBlockDialogModel::converted(f, true, true);
    EXPECT_EQ(f.start, "00000064");
    EXPECT_EQ(f.second, "00000064");
    f = SelectBlockDialogModel::converted(f, false, true);
    EXPECT_EQ(f.second, "000000C7");
    f = SelectBlockDialogModel::converted(f, false, false);
    EXPECT_EQ(f.start, "100");
    EXPECT_EQ(f.second, "199");
    // Both at once, and a text that is no number becomes 0 as the go-to field does.
    f = SelectBlockDialogModel::converted({"abc", "10", false, false}, true, true);
    EXPECT_EQ(f.start, "00000000");
    EXPECT_EQ(f.second, "0000000B");
    // Numbers too far apart for a length give 0, never a wrapped value.
    f = SelectBlockDialogModel::converted({"-9223372036854775807", "9223372036854775807", false, false}, true, false);
    EXPECT_EQ(f.second, "0");
}

}  // namespace
