// What the hexadecimal find and replace boxes let the user type: every edit,
// from the text before to the text after, judged as the box judges it.

// own
#include "search/hexinput.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

namespace {

struct EditCase {
    const char* label;
    std::u16string before;
    std::u16string after;
    HexInput expected;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.label; }

class HexEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(HexEdits, AreJudgedByWhatTheyBringIn)
{
    const EditCase& c = GetParam();
    EXPECT_EQ(judgeHexEdit(c.before, c.after), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Typing, HexEdits, ::testing::Values(
    EditCase{"digits of both cases and blanks", u"", u"0123456789abcdefABCDEF \t", HexInput::Acceptable},
    EditCase{"an empty box", u"41", u"", HexInput::Acceptable},
    EditCase{"a letter past F", u"DE A", u"DE AG", HexInput::Refused},
    EditCase{"an underscore typed in the middle", u"BC2", u"BC_2", HexInput::Refused},
    EditCase{"a paste with a prefix", u"", u"0x41", HexInput::Refused},
    EditCase{"a full-width digit", u"", u"\uFF11", HexInput::Refused},
    EditCase{"a line break", u"41", u"41\n", HexInput::Refused},
    EditCase{"a selection replaced by a digit", u"DEAD", u"D0D", HexInput::Acceptable},
    // A text of another find type, chosen from the history, can still be
    // corrected: digits and deletions pass, new letters past F do not.
    EditCase{"a digit added to an old text", u"hello", u"hello4", HexInput::Tolerated},
    EditCase{"a character of an old text deleted", u"hello", u"hllo", HexInput::Tolerated},
    EditCase{"the last foreign character deleted", u"4x", u"4", HexInput::Acceptable},
    EditCase{"a foreign character typed over another", u"hello", u"Gello", HexInput::Refused},
    EditCase{"a repeated foreign character", u"xy", u"xyy", HexInput::Refused},
    EditCase{"unchanged", u"xy", u"xy", HexInput::Tolerated}));

}  // namespace
