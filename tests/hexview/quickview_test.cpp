// Status-bar value and quick-view texts, the signed/unsigned switches and the
// bytes an edit in the quick view writes.

// own
#include "structures/quickview.h"
#include "structures/scalartype.h"
#include "structures/typeregistry.h"

// standard
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using quickview::SizeChoice;

class QuickViewTest : public ::testing::Test {
protected:
    const TypeNode& type(const std::string& name) { return *registry.findType(name); }
    TypeRegistry registry;
};

// A one-byte buffer gives "N/A" for the "int" status value. Among the built-in values, a type
// reads "N/A" exactly when its size is more than one byte. The binary text of 0x41 is its eight
// bits followed by a blank, and zero bytes give an empty text.
TEST_F(QuickViewTest, LastByteShowsOnlyOneByteValues)
{
    const uint8_t last[] = {0x41};
    EXPECT_EQ(quickview::statusValue(registry, "int", last, 1, false), "N/A");
    const std::vector<std::string> values = quickview::builtinValues(registry, last, 1, false);
    ASSERT_EQ(values.size(), registry.builtinTypes().size());
    // The values are matched to builtinTypes() by index, so builtinValues must return them in
    // registry order. The streamed name identifies which type failed.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i] == "N/A", registry.builtinTypes()[i]->size() > 1) << registry.builtinTypes()[i]->name();
    EXPECT_EQ(quickview::binaryText(last, 1, 4), "01000001 ");
    EXPECT_EQ(quickview::binaryText(last, 0, 4), "");
}

// The bytes 12 34 read big-endian are 0x1234 = 4660 and little-endian are 0x3412 = 13330. The
// binary text shows the bytes in buffer order whatever the byte order, and its two
// blank-terminated groups count as 2.
TEST_F(QuickViewTest, BigEndianValueKeepsBitsInDataOrder)
{
    const uint8_t bytes[] = {0x12, 0x34};
    EXPECT_EQ(quickview::statusValue(registry, "unsigned short", bytes, 2, true), "4660");
    EXPECT_EQ(quickview::statusValue(registry, "unsigned short", bytes, 2, false), "13330");
    EXPECT_EQ(quickview::binaryText(bytes, 2, 4), "00010010 00110100 ");
    EXPECT_EQ(quickview::binaryGroups("00010010 00110100 "), 2);
}

// One signedness switch: the starting type name, the direction, and the name expected back.
struct SwitchCase {
    std::string from;
    bool toSigned;
    std::string to;
};

class SignednessTest : public QuickViewTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SignednessTest, Switch)
{
    const SwitchCase& c = GetParam();
    // The expected name goes through type(c.to).name(), so each c.to must be a registered name. In
    // these cases "int" switched to unsigned gives "unsigned long", while float, double and char
    // come back unchanged in either direction.
    EXPECT_EQ(quickview::switchSignedness(registry, c.from, c.toSigned), type(c.to).name());
}

INSTANTIATE_TEST_SUITE_P(
    Types, SignednessTest,
    ::testing::Values(SwitchCase{"unsigned short", true, "signed short"},
                      SwitchCase{"signed short", false, "unsigned short"},
                      SwitchCase{"unsigned byte", true, "signed byte"}, SwitchCase{"int", false, "unsigned long"},
                      SwitchCase{"unsigned quad", true, "signed quad"}, SwitchCase{"float", false, "float"},
                      SwitchCase{"char", true, "char"}, SwitchCase{"double", true, "double"}));

// typeForSize picks the signed or unsigned name from the flag. statusTypeMatches accepts a status
// type only for its own size command: "int" goes with Long, and "signed short" goes with Short but
// not Long.
TEST_F(QuickViewTest, SizeCommandsFollowTheSignedFlagAndCheckTheirType)
{
    // float, then unsigned, then the short command: unsigned short.
    EXPECT_EQ(quickview::typeForSize(SizeChoice::Short, false), "unsigned short");
    EXPECT_EQ(quickview::typeForSize(SizeChoice::Byte, true), "signed byte");
    EXPECT_TRUE(quickview::statusTypeMatches(registry, "int", SizeChoice::Long));
    EXPECT_TRUE(quickview::statusTypeMatches(registry, "signed short", SizeChoice::Short));
    EXPECT_FALSE(quickview::statusTypeMatches(registry, "signed short", SizeChoice::Long));
    EXPECT_TRUE(quickview::statusTypeMatches(registry, "float", SizeChoice::Float));
}

struct BinaryCase {
    std::string text;
    std::vector<uint8_t> bytes;
};

class BinaryEditTest : public ::testing::TestWithParam<BinaryCase> {};

// Bits fill each byte from the most significant end, and a short last byte is padded with zero
// bits, so "1" gives 0x80 and "101" gives 0xA0. For "101 11", the blank inside the first eight
// characters counts as a 0 bit, giving 10101100 = 0xAC. A trailing blank adds no byte. 360 ones
// give only 32 bytes of FF.
TEST_P(BinaryEditTest, Bytes) { EXPECT_EQ(quickview::bytesFromBinaryText(GetParam().text), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(
    Texts, BinaryEditTest,
    ::testing::Values(BinaryCase{"1", {0x80}}, BinaryCase{"", {}}, BinaryCase{"00010010 00110100", {0x12, 0x34}},
                      BinaryCase{"11111111 ", {0xFF}}, BinaryCase{"101", {0xA0}},
                      // a blank inside the first eight characters counts as a 0 bit
                      BinaryCase{"101 11", {0xAC}},
                      BinaryCase{std::string(40 * 9, '1'), std::vector<uint8_t>(32, 0xFF)}));

// bytesFromTypeText parses the text as the given type and writes it in the given byte order, so
// 4660 big-endian becomes 12 34. Text that does not parse gives an empty vector.
TEST_F(QuickViewTest, TypeEditsParseWithTheByteOrder)
{
    EXPECT_EQ(quickview::bytesFromTypeText(type("unsigned byte"), "255", false), std::vector<uint8_t>{0xFF});
    EXPECT_EQ(quickview::bytesFromTypeText(type("unsigned short"), "4660", true), (std::vector<uint8_t>{0x12, 0x34}));
    EXPECT_TRUE(quickview::bytesFromTypeText(type("unsigned byte"), "nonsense", false).empty());
}

}  // namespace
