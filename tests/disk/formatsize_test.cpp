// own
#include "disk/formatsize.h"

// third party
#include <gtest/gtest.h>

// One expectation: the byte count and the short-form flag passed to FormatSize, and the exact text
// it must return.
struct SizeCase {
    int64_t bytes;
    bool shortForm;
    const char* text;
};

class FormatSizeTexts : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FormatSizeTexts, UsePowersOfThousandAndTheUnitBoundaries)
{
    EXPECT_EQ(FormatSize(GetParam().bytes, GetParam().shortForm), GetParam().text);
}

// Units step by 1000. 1536 gives 1.536, shown as 1.54 KB. 999999 stays in KB as 1000.00 KB, and GB
// keeps counting past 1000. With the flag false the cases expect plain bytes, and 0 with it true
// expects an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatSizeTexts,
    ::testing::Values(SizeCase{0, true, ""}, SizeCase{0, false, "0 Bytes"}, SizeCase{1, true, "1 Bytes"},
                      SizeCase{999, true, "999 Bytes"}, SizeCase{1000, true, "1.00 KB"},
                      SizeCase{1000, false, "1000 Bytes"}, SizeCase{-5, true, "-5 Bytes"},
                      SizeCase{1536, true, "1.54 KB"}, SizeCase{999999, true, "1000.00 KB"},
                      SizeCase{1000000, true, "1.00 MB"}, SizeCase{999999999, true, "1000.00 MB"},
                      SizeCase{1000000000, true, "1.00 GB"}, SizeCase{80000000000, true, "80.00 GB"},
                      SizeCase{4000787030016, true, "4000.79 GB"},
                      SizeCase{INT64_MAX, false, "9223372036854775807 Bytes"}));
