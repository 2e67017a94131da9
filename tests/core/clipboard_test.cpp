// Copy and paste through the document model: the text Copy makes, the size
// limit, and where Paste puts its bytes in files, over selections and in disk
// sectors, each paste one undoable step.

// own
#include "core/clipboardtext.h"
#include "settings/globalsettings.h"
#include "resources/stringtable.h"
#include "tests/core/model_fixture.h"

// standard
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps the hex column's group and the text set as they were.
class ClipboardTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_savedConfig = globalSettings().hexConfig;
    }
    void TearDown() override
    {
        globalSettings().hexConfig = m_savedConfig;
        ModelTest::TearDown();
    }
    std::string copy()
    {
        std::string text;
        // An empty text is what a refused copy leaves; the tests compare texts.
        static_cast<void>(m_model.copySelection(text));
        return text;
    }

    std::array<uint8_t, GlobalSettings::HexConfigSize> m_savedConfig{};
};

// --- copy ---------------------------------------------------------------------------

TEST_F(ClipboardTest, CopyFollowsTheGroupAndTheCaretColumn)
{
    open({0x10, 0x41, 0x42, 0x43, 0x20});
    m_model.selectRange(1, 3);
    globalSettings().setBytesPerGroup(1);
    EXPECT_EQ(copy(), "41 42 43 ");
    globalSettings().setBytesPerGroup(2);
    EXPECT_EQ(copy(), "4142 43");
    m_model.setCaretInHex(false);
    EXPECT_EQ(copy(), "ABC");
    // Copy leaves the document and the selection alone.
    EXPECT_TRUE(m_model.hasSelection());
    EXPECT_EQ(m_model.selectionStart(), 1);
    EXPECT_FALSE(m_model.isModified());
}

TEST_F(ClipboardTest, CopyOfCharactersUsesTheTextSet)
{
    open({0x00, 0x0A, 0x41, 0x80, 0xFF});
    m_model.setCaretInHex(false);
    m_model.selectRange(0, 4);
    globalSettings().setTextCharset(0);
    EXPECT_EQ(copy(), ".\x2E" "A..");
    globalSettings().setTextCharset(1);
    EXPECT_EQ(copy(), std::string(".\x0A" "A\x80\xFF"));
}

TEST_F(ClipboardTest, CopyWithoutSelectionGivesNothing)
{
    open({0x41, 0x42});
    std::string text = "stale";
    EXPECT_FALSE(m_model.copySelection(text));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(m_sink.texts.empty());
}

TEST_F(ClipboardTest, FiveMillionBytesCopyOneMoreIsRefused)
{
    open(Bytes(5000001, 0x61));
    m_model.setCaretInHex(false);
    m_model.selectRange(0, 4999999);
    std::string text;
    EXPECT_TRUE(m_model.copySelection(text));
    EXPECT_EQ(text, std::string(5000000, 'a'));
    EXPECT_TRUE(m_sink.texts.empty());

    m_model.selectRange(0, 5000000);
    const ModelResult refused = m_model.copySelection(text);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(text.empty());
    // The reason is returned for the interface to show; the model shows nothing.
    EXPECT_EQ(refused.reason().messageId, msg::SelectionTooLargeForClipboard);
    EXPECT_EQ(refused.reason().text, loadString(msg::SelectionTooLargeForClipboard));
    EXPECT_EQ(refused.reason().kind, MessageWarning);
    EXPECT_TRUE(m_sink.texts.empty());
}

// The copy reads the edited document (typed bytes not yet committed
// included) in blocks: the text of a selection over several megabyte blocks
// and pieces equals the text of its bytes made at once.
TEST_F(ClipboardTest, CopyOverBlocksAndPiecesMatchesTheBytes)
{
    const Bytes original = sequence(3 * 1048576 + 100);
    open(original);
    setInsertMode(true);
    m_model.clickAt(1048575);
    type("ABCDE");  // two and a half bytes inserted across the first block's end
    m_model.clickAt(2 * 1048576 + 7);
    type("5");
    globalSettings().setBytesPerGroup(16);
    m_model.selectRange(3, m_model.size() - 2);
    const Bytes edited = bytes();
    std::string expected;
    clipboardtext::appendHex(expected, edited.data() + 3, edited.size() - 4, 16);
    EXPECT_EQ(copy(), expected);
}

// --- paste ---------------------------------------------------------------------------

struct PasteCase {
    const char* name;
    int64_t selectFrom;  // -1: no selection, the caret at `caret`
    int64_t selectTo;
    int64_t caret;
    bool inHex;
    bool insert;         // the program's insert mode (paste inserts either way)
    std::string text;
    int answer;          // to 61449, when asked
    Bytes expected;
    bool asked;
    bool caretInHexAfter;
    int64_t caretAfter;
};

class PasteTest : public ClipboardTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, PastesAsOneUndoableStep)
{
    const PasteCase& c = GetParam();
    const Bytes original = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    open(original);
    setInsertMode(c.insert);
    m_model.setCaretInHex(c.inHex);
    if (c.selectFrom >= 0)
        m_model.selectRange(c.selectFrom, c.selectTo);
    else
        m_model.clickAt(c.caret);
    // The question is the interface's: the model says whether it is needed
    // and takes the answer.
    EXPECT_EQ(m_model.pasteHasInvalidHex(c.text), c.asked);
    const InvalidHexPaste answer = c.answer == MsgResultYes ? InvalidHexPaste::AsText : InvalidHexPaste::BytesBeforeIt;

    EXPECT_TRUE(m_model.paste(c.text, answer));
    EXPECT_EQ(bytes(), c.expected);
    EXPECT_TRUE(m_sink.texts.empty());
    EXPECT_EQ(m_model.caretInHex(), c.caretInHexAfter);
    EXPECT_FALSE(m_model.hasSelection());
    EXPECT_EQ(m_model.caret(), c.caretAfter);
    EXPECT_EQ(m_model.undoList().size(), 1u);

    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), original);
    EXPECT_FALSE(m_model.canUndo());
    ASSERT_TRUE(m_model.redoNext());
    EXPECT_EQ(bytes(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTest,
    ::testing::Values(
        PasteCase{"lone_digit", -1, -1, 2, true, false, "4", 0, {0x00, 0x11, 0x40, 0x22, 0x33, 0x44, 0x55}, false, true, 3},
        PasteCase{"inserts_in_overwrite_mode", -1, -1, 1, true, false, "AA BB", 0,
                  {0x00, 0xAA, 0xBB, 0x11, 0x22, 0x33, 0x44, 0x55}, false, true, 3},
        PasteCase{"inserts_in_insert_mode", -1, -1, 0, false, true, "hi", 0,
                  {0x68, 0x69, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, false, false, 2},
        PasteCase{"invalid_hex_answered_no", -1, -1, 6, true, false, "41 4G", MsgResultNo,
                  {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x41, 0x40}, true, true, 8},
        PasteCase{"invalid_hex_answered_yes", -1, -1, 6, true, false, "41 4G", MsgResultYes,
                  {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, '4', '1', ' ', '4', 'G'}, true, false, 11},
        PasteCase{"text_is_not_parsed", -1, -1, 0, false, false, "41 4G", 0,
                  {'4', '1', ' ', '4', 'G', 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, false, false, 5},
        PasteCase{"longer_than_selection", 1, 2, 0, true, false, "AABBCC", 0,
                  {0x00, 0xAA, 0xBB, 0xCC, 0x33, 0x44, 0x55}, false, true, 4},
        PasteCase{"shorter_than_selection_either_direction", 4, 1, 0, true, false, "EE", 0,
                  {0x00, 0xEE, 0x55}, false, true, 2},
        PasteCase{"over_whole_document", 0, 5, 0, false, false, "x", 0, {'x'}, false, false, 1},
        PasteCase{"at_end_appends", -1, -1, 6, false, false, "zz", 0,
                  {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 'z', 'z'}, false, false, 8}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(ClipboardTest, PasteAtTheEndMakesAnAppendRecord)
{
    open({0x01});
    m_model.clickAt(1);
    ASSERT_TRUE(m_model.paste("02 03"));
    EXPECT_EQ(m_model.undoList().back()->kind(), EditKind::Append);
    m_model.clickAt(0);
    ASSERT_TRUE(m_model.paste("00"));
    EXPECT_EQ(m_model.undoList().back()->kind(), EditKind::Insert);
    EXPECT_EQ(bytes(), (Bytes{0x00, 0x01, 0x02, 0x03}));
}

TEST_F(ClipboardTest, PasteIntoAnEmptyDocument)
{
    ASSERT_TRUE(m_model.paste("CAFE"));
    EXPECT_EQ(bytes(), (Bytes{0xCA, 0xFE}));
    EXPECT_EQ(m_model.caret(), 2);
    EXPECT_TRUE(m_model.isModified());
}

TEST_F(ClipboardTest, NothingToPasteChangesNothing)
{
    open({0x01, 0x02});
    m_model.selectRange(0, 1);
    for (const std::string& text : {std::string(), std::string(" \r\n"), std::string("\0AB", 3)}) {
        EXPECT_FALSE(m_model.paste(text));
        EXPECT_EQ(bytes(), (Bytes{0x01, 0x02}));
        EXPECT_TRUE(m_model.undoList().empty());
    }
    // An invalid first character answered No leaves nothing to paste either.
    EXPECT_TRUE(m_model.pasteHasInvalidHex("zz"));
    EXPECT_FALSE(m_model.paste("zz", InvalidHexPaste::BytesBeforeIt));
    EXPECT_TRUE(m_sink.texts.empty());
    EXPECT_TRUE(m_model.undoList().empty());
}

TEST_F(ClipboardTest, PendingTypingBecomesItsOwnStepFirst)
{
    open({0x00, 0x00, 0x00});
    m_model.clickAt(0);
    type("7");  // half a byte: the low digit is awaited
    ASSERT_TRUE(m_model.lowNibble());
    ASSERT_TRUE(m_model.paste("AB"));
    EXPECT_FALSE(m_model.lowNibble());
    EXPECT_EQ(m_model.undoList().size(), 2u);
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), (Bytes{0x70, 0x00, 0x00}));
}

TEST_F(ClipboardTest, ReadOnlyDocumentIsNotPasted)
{
    open({0x01});
    m_model.setReadOnly(true);
    EXPECT_FALSE(m_model.paste("02"));
    EXPECT_EQ(bytes(), (Bytes{0x01}));
}

// --- disk sectors --------------------------------------------------------------------

class DiskClipboardTest : public ClipboardTest {
protected:
    void SetUp() override
    {
        ClipboardTest::SetUp();
        m_image = sequence(4 * 512);
        m_target.name = m_folder.write("disk.img", m_image);
        m_geometry = {4 * 512, 4, 512};
        ASSERT_TRUE(m_model.openSource(m_target.name, &m_target, &m_geometry));
    }
    Bytes sector0() const { return Bytes(m_image.begin(), m_image.begin() + 512); }

    Bytes m_image;
    DiskTarget m_target;
    DiskGeometry m_geometry;
};

TEST_F(DiskClipboardTest, PasteNearTheSectorEndWritesWhatFits)
{
    setInsertMode(true);  // a sector overwrites whatever the mode
    m_model.clickAt(508);
    ASSERT_TRUE(m_model.paste("01 02 03 04 05 06 07 08 09 0A"));
    Bytes expected = sector0();
    for (int i = 0; i < 4; ++i)
        expected[508 + i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(m_model.size(), 512);
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(m_model.undoList().size(), 1u);
    EXPECT_EQ(m_model.undoList().back()->kind(), EditKind::Overwrite);
    ASSERT_TRUE(m_model.undoLast());
    EXPECT_EQ(bytes(), sector0());
}

TEST_F(DiskClipboardTest, PasteOverASelectionKeepsTheSectorLength)
{
    // Two bytes selected, three pasted: a sector never changes length, so
    // all three overwrite from the selection start.
    m_model.selectRange(11, 10);
    ASSERT_TRUE(m_model.paste("AA BB CC"));
    Bytes expected = sector0();
    expected[10] = 0xAA;
    expected[11] = 0xBB;
    expected[12] = 0xCC;
    EXPECT_EQ(bytes(), expected);
    EXPECT_FALSE(m_model.hasSelection());
}

TEST_F(DiskClipboardTest, PasteWithTheCaretAtTheSectorEndDoesNothing)
{
    m_model.clickAt(512);
    EXPECT_FALSE(m_model.pasteHasInvalidHex("4G"));  // not even the question is needed
    EXPECT_FALSE(m_model.paste("4G"));
    EXPECT_TRUE(m_sink.texts.empty());
    EXPECT_EQ(bytes(), sector0());
    EXPECT_TRUE(m_model.undoList().empty());
}

}  // namespace
