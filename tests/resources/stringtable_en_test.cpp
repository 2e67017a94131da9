// The English string table: every Chinese text has an English one that the
// program can use in its place (same conversions, same accelerator, no
// Chinese left), and the lookups follow the process's language.

// own
#include "resources/commandids.h"
#include "tests/support/languageguard.h"
#include "resources/formatparser.h"
#include "resources/stringtable.h"
#include "resources/stringtable_data.h"
#include "resources/uilanguage.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The Chinese table's entries, read without going through the language.
std::vector<resources::detail::TextEntry> chineseEntries(bool commands)
{
    using namespace resources::detail;
    // Reads the Chinese command or message table straight from the data layer, so the list is the
    // same whichever language a LanguageGuard has set.
    const TextEntry* entries = commands ? commandEntries(UiLanguage::Chinese) : messageEntries(UiLanguage::Chinese);
    const std::size_t count =
        commands ? commandEntryCount(UiLanguage::Chinese) : messageEntryCount(UiLanguage::Chinese);
    // Copies the count entries into a vector. An empty table gives an empty vector, and each test
    // rejects that before its loop.
    return std::vector<TextEntry>(entries, entries + count);
}

// The conversions of a format as written ("%I64d", "%s"), in order.
std::vector<std::string> conversions(std::string_view format)
{
    // Keeps only the pieces that parseFormat marks as conversions, cut from the format by their
    // begin and end offsets: "Found %I64d differences." yields just "%I64d".
    const resources::ParsedFormat parsed = resources::parseFormat(format);
    std::vector<std::string> found;
    for (const resources::FormatPiece& piece : parsed.pieces)
        if (piece.conversion)
            found.emplace_back(format.substr(piece.begin, piece.end - piece.begin));
    // An unreadable tail becomes "unknown: " plus the rest of the format from unknownBegin. Two
    // texts whose unknown parts differ then compare unequal instead of both silently dropping
    // them.
    if (!parsed.valid())
        found.emplace_back("unknown: " + std::string(format.substr(parsed.unknownBegin)));
    return found;
}

// Whether the UTF-8 text holds a CJK character (ideographs, their
// punctuation, the full-width forms).
bool containsCjk(std::string_view text)
{
    // Decodes one UTF-8 sequence per step without validating it. The length comes from the lead
    // byte alone.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A lead below 0x80 is one byte, 0xE0 to 0xEF three, 0xF0 and above four. Anything else,
        // including a stray continuation byte, is taken as two.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Masks off the lead's length marker, then each continuation byte adds six bits. For a
        // three-byte lead the mask is 0xFF >> 4 = 0x0F. Example: E4 B8 AD gives 0x4, then 0x138,
        // then 0x4E2D, which falls inside 0x2E80 to 0x9FFF.
        uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // The i + k bound keeps a sequence cut off at the end of the text from reading past it.
        // The partial code point is still checked.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Returns at the first match, so a single such character anywhere in an English text fails
        // the test.
        if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF)
            || (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF)
            || (code >= 0x20000 && code <= 0x3FFFF))
            return true;
        // For a cut-off final sequence, i jumps past text.size() and the loop ends.
        i += length;
    }
    return false;
}

// A menu text's accelerator: what follows the tab, or "" without one.
std::string accelerator(const std::string& text)
{
    // Only the first tab counts: "&New\tCtrl+N" gives "Ctrl+N". Texts without a tab both give ""
    // and so compare equal.
    const std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// The mnemonic letter, upper case, or 0 without one ("&&" is an ampersand).
char mnemonic(const std::string& text)
{
    // The loop stops one short of the end, so a lone trailing '&' has no letter after it and
    // yields 0.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled ampersand is stepped over as a pair by the ++i below. "A&&B" therefore gives
        // 0, while "&Go To" gives 'G'; a mnemonic in parentheses after the text, as in the Chinese
        // entries, is found the same way.
        if (text[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// Any "..." anywhere in the text counts, including one placed before a mnemonic or accelerator, as
// in "&Go To...\tCtrl+G".
bool opensADialog(const std::string& text) { return text.find("...") != std::string::npos; }

}  // namespace

TEST(EnglishStringTable, EveryMessageHasEnglishWithTheSameConversions)
{
    // The Chinese entries are read before the guard switches the language, so they serve as the
    // reference list of ids.
    const std::vector<resources::detail::TextEntry> chinese = chineseEntries(false);
    ASSERT_FALSE(chinese.empty());
    LanguageGuard english(UiLanguage::English);
    for (const resources::detail::TextEntry& entry : chinese) {
        // This is an ASSERT, so the test stops at the first id with no English text rather than
        // comparing against an empty string.
        ASSERT_TRUE(hasString(entry.id)) << entry.id;
        const std::string& text = loadString(entry.id);
        EXPECT_FALSE(text.empty()) << entry.id;
        // Conversions are compared in order. Swapping "%s" and "%I64d" therefore fails even though
        // both conversions are present.
        EXPECT_EQ(conversions(text), conversions(entry.text)) << entry.id << ": " << text;
        EXPECT_FALSE(containsCjk(text)) << entry.id << ": " << text;
    }
}

TEST(EnglishStringTable, EveryCommandTextKeepsItsAcceleratorMnemonicAndEllipsis)
{
    const std::vector<resources::detail::TextEntry> chinese = chineseEntries(true);
    ASSERT_FALSE(chinese.empty());
    LanguageGuard english(UiLanguage::English);
    for (const resources::detail::TextEntry& entry : chinese) {
        const std::string& text = commandText(entry.id);
        ASSERT_FALSE(text.empty()) << entry.id;
        EXPECT_EQ(accelerator(text), accelerator(entry.text)) << entry.id << ": " << text;
        // Only the presence of a mnemonic is compared, not its letter, because the English letter
        // may differ.
        EXPECT_EQ(mnemonic(text) != 0, mnemonic(entry.text) != 0) << entry.id << ": " << text;
        EXPECT_EQ(opensADialog(text), opensADialog(entry.text)) << entry.id << ": " << text;
        EXPECT_FALSE(containsCjk(text)) << entry.id << ": " << text;
    }
}

// The menus as the main frame builds them, with the entries whose texts come
// from the table (the frame gives a few entries texts of its own).
TEST(EnglishStringTable, MnemonicsAreUniqueWithinEachMenu)
{
    using namespace cmd;
    // Ids that appear in several menus, such as FileOpen, FindInFiles or AddBookmark, are checked
    // separately within each menu that lists them.
    const std::map<std::string, std::vector<int>> menus = {
        {"File, no document", {FileNew, FileOpen, FilePrintSetup, Compare}},
        {"File", {FileNew, FileOpen, FileClose, FileSaveAs, SaveAll, SaveSelection, Export, Properties, FilePrint,
                  FilePrintPreview, FilePrintSetup, Compare}},
        {"Edit", {Undo, Redo, Cut, Copy, CopyToNewWindow, Paste, Delete, SelectAll, AddBookmark}},
        {"Edit > Copy As", {CopyAsHex, CopyAsText, CopyAsC, CopyAsJava}},
        {"Edit > Paste As", {PasteAsHex, PasteAsText}},
        {"Search", {Find, FindNext, Replace, FindInFiles, ReplaceInFiles, GoTo, GoToAgain, InsertBlock}},
        {"Disk, no document", {OpenDrive, CopySectors}},
        {"Disk", {OpenDrive, FirstSector, PreviousSector, NextSector, LastSector, GoToSector, SaveSectors,
                  RestoreSectors, CopySectors}},
        {"View > Offset", {OffsetDecimal, OffsetHex}},
        {"Options", {LittleEndian, BigEndian, TypeByte, TypeShort, TypeLong, TypeQuad, TypeFloat, TypeDouble, Signed,
                     Unsigned, Settings}},
        {"Tools, no document", {FindInFiles, ReplaceInFiles, Calculator, Notepad}},
        {"Tools", {Checksum, Calculator, Notepad}},
        {"Tools > Bookmarks", {AddBookmark, DeleteBookmark, EditBookmark, ClearBookmarks, ImportBookmarks,
                               ExportBookmarks}},
        {"Tools > Structures", {AddStructure, EditStructure, DeleteStructure, ImportStructure, ExportStructure,
                                ClearStructures}},
        {"Help", {HelpContents, HelpWebSite}},
    };
    // The math submenu is the inclusive id range MathFirst to MathLast, built here instead of
    // being listed.
    std::vector<int> math;
    for (int id = MathFirst; id <= MathLast; ++id)
        math.push_back(id);

    LanguageGuard english(UiLanguage::English);
    // Maps each mnemonic letter to the first id that used it. The letters are already upper-cased
    // by mnemonic(), so 'n' and 'N' clash.
    auto check = [](const std::string& menu, const std::vector<int>& ids) {
        std::map<char, int> owners;
        for (int id : ids) {
            const char letter = mnemonic(commandText(id));
            // An entry without a mnemonic cannot clash with another, so it is skipped.
            if (letter == 0)
                continue;
            // On a duplicate letter, emplace adds nothing and returns the earlier owner. The
            // failure message names both ids.
            const auto [it, added] = owners.emplace(letter, id);
            EXPECT_TRUE(added) << menu << ": '" << letter << "' is the mnemonic of " << it->second << " and " << id;
        }
    };
    for (const auto& [menu, ids] : menus)
        check(menu, ids);
    check("Tools > Math", math);
}

// One id with its expected text in each language; the same sample list covers both message and
// command ids.
struct EnglishCase {
    int id;
    const char* chinese;
    const char* english;
};

class TextsByLanguage : public ::testing::TestWithParam<EnglishCase> {};

// Switching the language switches every lookup, and back again.
TEST_P(TextsByLanguage, FollowTheProcessLanguage)
{
    const EnglishCase& c = GetParam();
    // A nonempty command text, in the language active when the test starts, marks the id as a
    // command; otherwise the message table is looked up.
    const bool command = commandText(c.id) != "";
    auto lookup = [&] { return command ? commandText(c.id) : loadString(c.id); };
    {
        LanguageGuard english(UiLanguage::English);
        EXPECT_EQ(lookup(), c.english);
        {
            // Nested guards restore in reverse order. Leaving this scope brings back English, and
            // leaving the outer one brings back the starting language, whose lookup is expected to
            // give the Chinese text.
            LanguageGuard chinese(UiLanguage::Chinese);
            EXPECT_EQ(lookup(), c.chinese);
        }
        EXPECT_EQ(lookup(), c.english);
    }
    EXPECT_EQ(lookup(), c.chinese);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, TextsByLanguage,
    ::testing::Values(EnglishCase{msg::CannotCreateFile, "无法创建文件.", "Cannot create the file."},
                      EnglishCase{msg::DifferencesFound, "发现 %I64d 差异.", "Found %I64d differences."},
                      EnglishCase{msg::ExportProgressTitle, "正在输出...", "Exporting..."},
                      EnglishCase{msg::InvertCaseDescription,
                                  "替换字符数据的逆字符的大小写.例如 \"Test\" will be \"tEST\".",
                                  "Inverts the case of the characters. For example, \"Test\" becomes \"tEST\"."},
                      EnglishCase{msg::OperationDivide, "devide", "Divide"},
                      EnglishCase{cmd::FileNew, "新建(&N)\tCtrl+N", "&New\tCtrl+N"},
                      EnglishCase{cmd::GoTo, "转到...(&G)\tCtrl+G", "&Go To...\tCtrl+G"},
                      EnglishCase{cmd::InsertBlock, "插入块(&I)", "&Insert Block"}));

TEST(EnglishStringTable, FormatsWithTheEnglishTexts)
{
    LanguageGuard english(UiLanguage::English);
    // The count is passed as int64_t so that it matches the text's 64-bit conversion; a plain int
    // there would be a mismatch.
    EXPECT_EQ(formatStringId(msg::OccurrencesFoundInFile, int64_t(2), "x.txt"), "2 occurrence(s) found in 'x.txt'");
    EXPECT_EQ(formatStringId(msg::SectorReadFailed, "/dev/sdb", int64_t(7)), "Cannot read '/dev/sdb' at sector 7.");
    // The FIFO message is fetched in English and passed as the %s argument, so the expected result
    // checks that both lookups used the English table.
    EXPECT_EQ(formatStringId(msg::CannotWriteTarget, "/tmp/p", loadString(msg::IsFifo).c_str()),
              "Cannot write to '/tmp/p': it is a named pipe (FIFO). Only regular files can be replaced. Nothing was "
              "written.");
    // Unknown ids behave as in the Chinese table: no message, and an empty command text.
    EXPECT_FALSE(hasString(61697));
    EXPECT_EQ(commandText(1), "");
}
