// How a printed document or selection is cut into pages.

// own
#include "core/printlayout.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>

namespace {

// A page 1000 units high with a 20-unit title: the data area runs from 25
// to 975, 950 units, so 10 lines of 95 units fit (9.5 would not be whole).
constexpr int kPageHeight = 1000;
constexpr int kTitle = 20;
constexpr int kLine = 95;

PrintLayout layout(int64_t first, int64_t count, int bpl = 16)
{
    return PrintLayout(first, count, bpl, kPageHeight, kTitle, kLine);
}

}  // namespace

TEST(PrintLayout, thePageHasItsStripsAndBarsWhereTheHeaderAndFooterGo)
{
    const PrintLayout l = layout(0, 100);
    EXPECT_EQ(l.headerBarY(), 20);
    EXPECT_EQ(l.dataTop(), 25);
    EXPECT_EQ(l.dataBottom(), 975);
    EXPECT_EQ(l.footerTop(), 980);
    EXPECT_EQ(l.footerBarY(), 977);
    EXPECT_EQ(l.linesPerPage(), 10);
}

TEST(PrintLayout, pagesFollowTheLinesOfTheDocument)
{
    struct Case {
        int64_t size;
        int64_t lines;
        int64_t pages;
        int lastPageLines;
    };
    // 10 lines a page of 16 bytes: 160 bytes a page.
    const Case cases[] = {
        {0, 1, 1, 1},       // an empty document: one line of offsets
        {1, 1, 1, 1},
        {160, 10, 1, 10},   // exactly one page
        {161, 11, 2, 1},    // one byte more: a second page
        {1600, 100, 10, 10},
        {1601, 101, 11, 1},
    };
    for (const Case& c : cases) {
        const PrintLayout l = layout(0, c.size);
        EXPECT_EQ(l.lineCount(), c.lines) << c.size;
        EXPECT_EQ(l.pageCount(), c.pages) << c.size;
        EXPECT_EQ(l.pageLines(l.pageCount()), c.lastPageLines) << c.size;
    }
}

TEST(PrintLayout, eachPageStartsWithTheLineAfterThePreviousPagesLastLine)
{
    const PrintLayout l = layout(0, 5000);
    int64_t expected = 0;
    for (int64_t page = 1; page <= l.pageCount(); ++page) {
        EXPECT_EQ(l.pageFirstLine(page), expected);
        expected += l.pageLines(page);
    }
    EXPECT_EQ(expected, l.lineCount());
}

TEST(PrintLayout, aSelectionPrintsOnlyTheLinesThatHoldIt)
{
    // 4 KiB from the middle of a 10 GiB document, starting inside a line.
    const int64_t start = 5LL * 1024 * 1024 * 1024 + 8;
    const PrintLayout l = layout(start, 4096);
    EXPECT_EQ(l.firstLine(), start / 16);
    EXPECT_EQ(l.lineCount(), 257);  // 256 whole lines' worth, shifted by half a line
    EXPECT_EQ(l.pageCount(), 26);
    EXPECT_EQ(l.pageFirstLine(1), start / 16);
    EXPECT_EQ(l.firstByte(), start);
    EXPECT_EQ(l.lastByte(), start + 4095);
}

TEST(PrintLayout, aPageTooSmallForALineStillPrintsOneLineAPage)
{
    const PrintLayout l(0, 64, 16, 50, 20, 95);
    EXPECT_EQ(l.linesPerPage(), 1);
    EXPECT_EQ(l.pageCount(), 4);
}

TEST(PrintLayout, theFooterNamesThePageAndTheCount)
{
    EXPECT_EQ(printPageText(3, 12), "Page 3/12");
}

TEST(PrintLayout, theDateIsYearMonthDayWithSlashes)
{
    // Noon UTC: the same day in every time zone within twelve hours.
    EXPECT_EQ(printDateText(1700049600), "2023/11/15");
}
