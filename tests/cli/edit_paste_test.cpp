// Black-box tests of the edit script's paste commands: where the bytes go,
// the invalid-hexadecimal question answered No, text in the editor's code
// page, and one undo step per paste.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>

namespace {

// The script goes to the program's stdin, which "--script -" reads.
struct PasteScript {
    const char* name;
    const char* script;
    const char* printed;  // what --print shows for the document "ABC"
};

class CliEditPaste : public ::testing::TestWithParam<PasteScript> {};

// Each script edits a fresh "ABC", and --print shows the document's bytes in hexadecimal.
TEST_P(CliEditPaste, PastesIntoTheDocument)
{
    TempDir dir;
    const std::string file = dir.write("in.bin", std::string("ABC"));
    const CliResult result = runCli({"edit", file, "--script", "-", "--print"}, GetParam().script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().printed);
}

// EachPasteIsOneUndoStep: the first paste inserts 00 and the second inserts 11 22; a single undo
// removes only the second paste. TextInTheCodePage: the character becomes the two bytes D6 D0, not
// its three UTF-8 bytes E4 B8 AD. NothingToPaste: empty pastes leave even a selection unchanged.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CliEditPaste,
    ::testing::Values(
        PasteScript{"HexInsertsAtTheCaretInOverwriteMode", "caret 1\npaste-hex 5a 5B\n", "41 5A 5B 42 43\n"},
        PasteScript{"LoneDigitIsTheHighHalf", "paste-hex 4\n", "40 41 42 43\n"},
        PasteScript{"InvalidHexIsAnsweredNo", "caret 3\npaste-hex 41 4G\n", "41 42 43 41 40\n"},
        PasteScript{"TextKeepsItsSpaces", "paste-text a b\n", "61 20 62 41 42 43\n"},
        PasteScript{"TextInTheCodePage", "caret 3\npaste-text 中\n", "41 42 43 D6 D0\n"},
        PasteScript{"ReplacesTheSelection", "select 1 0\npaste-text xyz\n", "78 79 7A 43\n"},
        PasteScript{"AppendsAtTheEnd", "caret 3\npaste-hex 44 45\n", "41 42 43 44 45\n"},
        PasteScript{"TextModeThenTyping", "paste-text z\ntype q\n", "7A 71 42 43\n"},
        PasteScript{"EachPasteIsOneUndoStep", "paste-hex 00\npaste-hex 11 22\nundo\n", "00 41 42 43\n"},
        PasteScript{"NothingToPaste", "select 0 2\npaste-hex\npaste-text\n", "41 42 43\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// -o writes the edited document to another file; the source must stay "ABCD".
TEST(CliEditPaste, PastedBytesAreSavedThroughTheSavePath)
{
    TempDir dir;
    const std::string file = dir.write("in.bin", std::string("ABCD"));
    const std::string out = dir.file("out.bin");
    // The pasted "012" replaces the two selected bytes "BC", which gives "A012D".
    const CliResult result = runCli({"edit", file, "--script", "-", "-o", out}, "select 1 2\npaste-hex 30 31 32\n");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<uint8_t> saved = TempDir::read(out);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "A012D");
    const std::vector<uint8_t> source = TempDir::read(file);
    EXPECT_EQ(std::string(source.begin(), source.end()), "ABCD");
}

}  // namespace
