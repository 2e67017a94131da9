// Geometry of the hex view: column positions, hit testing, the column drag,
// offset texts and the scroll bar mapping over very large documents.

// own
#include "core/viewgeometry.h"

// standard
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

ViewGeometry make(int bpl, int group, int digits = 8)
{
    ViewGeometry g;
    g.cw = 8;
    g.ch = 18;
    g.bpl = bpl;
    g.group = group;
    g.digits = digits;
    return g;
}

TEST(ViewGeometryTest, ColumnsOfSixteenBytesInGroupsOfFour)
{
    const ViewGeometry g = make(16, 4);
    EXPECT_EQ(g.separator1X(), 16 + 64 + 8 - 1);
    EXPECT_EQ(g.hexX(), 96);
    EXPECT_EQ(g.hexByteX(0), 96);
    EXPECT_EQ(g.hexByteX(3), 96 + 48);
    // Byte 4 starts the second group, one character after byte 3's digits.
    EXPECT_EQ(g.hexByteX(4), 96 + 64 + 8);
    EXPECT_EQ(g.hexWidth(), 256 + 24);
    EXPECT_EQ(g.separator2X(), 96 + 280 + 7);
    EXPECT_EQ(g.textX(), 96 + 280 + 16);
    EXPECT_EQ(g.textByteX(15), 392 + 120);
    EXPECT_EQ(g.totalChars(), (16 + 4 * 8 + 32 + 8 * (8 + 48)) / 8 + 1);
}

struct HitCase {
    int x;
    ViewGeometry::Zone zone;
    int byte;  // -1: not a byte column
};

class HitTestTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTest, ZoneAndByte)
{
    const ViewGeometry g = make(16, 4);
    const HitCase& c = GetParam();
    EXPECT_EQ(g.zoneAt(c.x), c.zone);
    if (c.zone == ViewGeometry::Zone::Hex) {
        EXPECT_EQ(g.hexByteAt(c.x), c.byte);
    }
    if (c.zone == ViewGeometry::Zone::Text) {
        EXPECT_EQ(g.textByteAt(c.x), c.byte);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitTestTest,
    ::testing::Values(HitCase{0, ViewGeometry::Zone::Margin, -1}, HitCase{16, ViewGeometry::Zone::Margin, -1},
                      HitCase{17, ViewGeometry::Zone::Offset, -1}, HitCase{88, ViewGeometry::Zone::Offset, -1},
                      // just left of the hex column: the first byte
                      HitCase{90, ViewGeometry::Zone::Hex, 0}, HitCase{96, ViewGeometry::Zone::Hex, 0},
                      HitCase{111, ViewGeometry::Zone::Hex, 0}, HitCase{112, ViewGeometry::Zone::Hex, 1},
                      HitCase{159, ViewGeometry::Zone::Hex, 3},
                      // the gap after group 0 falls on the first byte of group 1
                      HitCase{162, ViewGeometry::Zone::Hex, 4}, HitCase{168, ViewGeometry::Zone::Hex, 4},
                      // the trailing gap of the line: the last byte
                      HitCase{380, ViewGeometry::Zone::Hex, 15}, HitCase{384, ViewGeometry::Zone::Hex, 15},
                      HitCase{385, ViewGeometry::Zone::Text, 0}, HitCase{392, ViewGeometry::Zone::Text, 0},
                      HitCase{400, ViewGeometry::Zone::Text, 1}, HitCase{600, ViewGeometry::Zone::Text, 15}));

TEST(ViewGeometryTest, ColumnDragMovesInWholeGroupsUpToSixtyFour)
{
    const ViewGeometry g = make(16, 4);
    const int split = g.textX() - g.halfGap();
    EXPECT_TRUE(g.onColumnSplitter(split));
    EXPECT_TRUE(g.onColumnSplitter(split + g.halfGap() - 2));
    EXPECT_FALSE(g.onColumnSplitter(split + g.halfGap()));
    // At the splitter the drag gives the current width.
    EXPECT_EQ(g.bytesPerLineForDrag(split), 16);
    // One group stride further: one more group; less than a stride: no change.
    EXPECT_EQ(g.bytesPerLineForDrag(split + g.groupStride()), 20);
    EXPECT_EQ(g.bytesPerLineForDrag(split + g.groupStride() - 1), 16);
    EXPECT_EQ(g.bytesPerLineForDrag(split + 12 * g.groupStride()), 64);
    EXPECT_EQ(g.bytesPerLineForDrag(split + 13 * g.groupStride()), 0);  // 68: refused
    EXPECT_EQ(g.bytesPerLineForDrag(g.hexX()), 0);                      // 0: refused
}

TEST(ViewGeometryTest, OffsetTexts)
{
    char text[32];
    const int64_t beyond4G = (int64_t(1) << 32) + 0x1234;
    // The whole offset, zero-padded to the width; never its low 32 bits.
    ViewGeometry::formatOffset(text, beyond4G, 8, true);
    EXPECT_EQ(std::string(text), "100001234");
    ViewGeometry::formatOffset(text, beyond4G, 16, true);
    EXPECT_EQ(std::string(text), "0000000100001234");
    ViewGeometry::formatOffset(text, 160, 8, false);
    EXPECT_EQ(std::string(text), "00000160");
    ViewGeometry::formatOffset(text, beyond4G, 16, false);
    EXPECT_EQ(std::string(text), "0000004294971956");
    ViewGeometry::formatOffset(text, 0xABCDEF, 9, true);
    EXPECT_EQ(std::string(text), "000ABCDEF");
    EXPECT_EQ(ViewGeometry::offsetText(INT64_MAX, 8, true), "7FFFFFFFFFFFFFFF");
    EXPECT_EQ(ViewGeometry::offsetText(INT64_MAX, 8, false), "9223372036854775807");
}

struct DigitsCase {
    int chosen;
    int64_t lastOffset;
    bool hex;
    int expected;
};

// The digits of a document: the chosen width until its last offset needs more.
TEST(ViewGeometryTest, OffsetDigitsGrowOnlyWhenTheLastOffsetDoesNotFit)
{
    const int64_t gib20 = int64_t(20) << 30;
    for (const DigitsCase& c : {
             DigitsCase{8, -1, true, 8},                  // an empty document
             DigitsCase{8, 0xFFFFFFFF, true, 8},          // 4 GiB exactly
             DigitsCase{8, 0x100000000, true, 9},         // one byte more
             DigitsCase{8, gib20 - 1, true, 9},           // 0x4FFFFFFFF
             DigitsCase{16, gib20 - 1, true, 16},
             DigitsCase{8, 99999999, false, 8},
             DigitsCase{8, 100000000, false, 9},
             DigitsCase{8, gib20 - 1, false, 11},         // 21474836479
             DigitsCase{10, gib20 - 1, false, 11},
             DigitsCase{8, INT64_MAX, true, 16},
             DigitsCase{8, INT64_MAX, false, 19},
         }) {
        EXPECT_EQ(ViewGeometry::offsetDigits(c.chosen, c.lastOffset, c.hex), c.expected)
            << c.chosen << " digits, last offset " << c.lastOffset << (c.hex ? " hex" : " decimal");
    }
}

TEST(ScrollMappingTest, SmallDocumentsScrollOneStepPerLine)
{
    ScrollMapping m;
    m.maxLine = 1000;
    EXPECT_FALSE(m.scaled());
    EXPECT_EQ(m.maximum(), 1000);
    EXPECT_EQ(m.toValue(437), 437);
    EXPECT_EQ(m.toLine(437), 437);
}

TEST(ScrollMappingTest, HundredGibibytesReachBothEndsAndNeverGoBack)
{
    ScrollMapping m;
    m.maxLine = (int64_t(100) << 30) / 16;  // 100 GiB at 16 bytes per line
    ASSERT_TRUE(m.scaled());
    EXPECT_EQ(m.toValue(0), 0);
    EXPECT_EQ(m.toLine(0), 0);
    EXPECT_EQ(m.toValue(m.maxLine), m.maximum());
    EXPECT_EQ(m.toLine(m.maximum()), m.maxLine);
    EXPECT_EQ(m.toLine(m.maximum() + 5), m.maxLine);
    int64_t previous = -1;
    for (int value = 0; value <= m.maximum(); value += m.maximum() / 977) {
        const int64_t line = m.toLine(value);
        EXPECT_GE(line, previous);
        EXPECT_LE(line, m.maxLine);
        // A line maps back to the scroll value it came from.
        EXPECT_EQ(m.toValue(line), value);
        previous = line;
    }
}

}  // namespace
