// The constant evaluator of the header import: what it reads and, as much,
// what it refuses instead of guessing.

// own
#include "structures/headerconstants.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <string>

namespace {

// Builds the long inputs used below, such as "+1" repeated 5000 times for "flat_and_long".
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct ExpressionCase {
    std::string label;
    std::string expression;
    bool understood;
    int64_t value;
};

class HeaderConstantsTest : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(HeaderConstantsTest, EvaluatesOrRefuses)
{
    detail::HeaderConstants constants;
    constants.define("SIXTEEN", "(16)");
    constants.define("TWICE", "SIXTEEN * 2");
    // LOOP refers to itself, so evaluating it must be refused.
    constants.define("LOOP", "LOOP + 1");
    constants.define("SIXTEEN", "99");  // a second definition does not replace the first
    constants.setValue("RED", 3);
    // The size callback accepts only "uint64_t", giving 8, so "sizeof(struct Nowhere)" is refused.
    constants.setSizeOf([](const std::string& type, int64_t& size) {
        size = 8;
        return type == "uint64_t";
    });
    // The value is preset to -1 and compared only when the expression was understood.
    int64_t value = -1;
    EXPECT_EQ(constants.evaluate(GetParam().expression, value), GetParam().understood);
    if (GetParam().understood) {
        EXPECT_EQ(value, GetParam().value);
    }
}

// "constants": TWICE is SIXTEEN * 2, with the first SIXTEEN of 16, so 32 plus RED's 3 is 35;
// "precedence": 2 + 12 - (4 % 3) is 13; 60 parentheses are read but 100000 unary minuses are too
// deep; "0x7fffffffffffffff - 1 + 1" stays in range at each step and "1 << 62" fits, while "+ 1"
// past the maximum, "3 << 63" and 65536 to the fourth are refused as overflow.
INSTANTIATE_TEST_SUITE_P(
    Expressions, HeaderConstantsTest,
    ::testing::Values(ExpressionCase{"decimal", "42", true, 42}, ExpressionCase{"hexadecimal", "0x1F", true, 31},
                      ExpressionCase{"octal", "017", true, 15}, ExpressionCase{"suffixes", "10uL + 2ULL", true, 12},
                      ExpressionCase{"precedence", "2 + 3 * 4 - 8 / 2 % 3", true, 13},
                      ExpressionCase{"shifts", "1 << 4 >> 2", true, 4},
                      ExpressionCase{"unary", "-(-3) + ~0 + +1", true, 3},
                      ExpressionCase{"character", "'E'", true, 69},
                      ExpressionCase{"constants", "TWICE + RED", true, 35},
                      ExpressionCase{"sizeof", "sizeof(uint64_t) * 2", true, 16},
                      ExpressionCase{"deep_parentheses", std::string(60, '(') + "1" + std::string(60, ')'), true, 1},
                      ExpressionCase{"flat_and_long", "1" + repeated("+1", 5000), true, 5001},
                      ExpressionCase{"too_deep", std::string(100000, '-') + "1", false, 0},
                      ExpressionCase{"unknown_name", "SIXTEEN + UNKNOWN", false, 0},
                      ExpressionCase{"unknown_sizeof", "sizeof(struct Nowhere)", false, 0},
                      ExpressionCase{"self_reference", "LOOP", false, 0},
                      ExpressionCase{"division_by_zero", "4 / (2 - 2)", false, 0},
                      ExpressionCase{"bad_octal_digit", "08", false, 0},
                      ExpressionCase{"trailing_text", "4 apples", false, 0},
                      ExpressionCase{"cast_is_not_read", "(int)4", false, 0},
                      ExpressionCase{"largest_values", "0x7fffffffffffffff - 1 + 1", true, INT64_MAX},
                      ExpressionCase{"top_bit_shift", "1 << 62", true, int64_t{1} << 62},
                      ExpressionCase{"product_past_64_bits", "65536 * 65536 * 65536 * 65536", false, 0},
                      ExpressionCase{"sum_past_64_bits", "0x7fffffffffffffff + 1", false, 0},
                      ExpressionCase{"difference_past_64_bits", "-0x7fffffffffffffff - 2", false, 0},
                      ExpressionCase{"shift_past_64_bits", "3 << 63", false, 0},
                      ExpressionCase{"empty", "", false, 0}),
    [](const auto& info) { return info.param.label; });

}  // namespace
