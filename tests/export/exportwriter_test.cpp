// own
#include "checksum/memorybytesource.h"
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "export/exportwriter.h"
#include "settings/showmessage.h"
#include "platform/faultinjection.h"
#include "resources/stringtable.h"
#include "tests/support/fifoguard.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the export writer's text output and its file writing. A fixed moment makes banners
// reproducible. Helpers strip the banner, split lines with either ending, and reduce each dump
// line to its offset and byte count, so tests can assert where lines break. RecordingMessages
// installs itself as the message sink for its lifetime and records each message instead of showing
// it. The cases cover short last lines, piece borders, ranges starting inside a piece, empty
// input, Java compilation, files cut short while being read, replacing files, links, unwritable
// targets and injected write faults.
const std::time_t kMoment = 1700000000;

// Gives bytes 0 to count-1, truncated to 8 bits, so for the first 256 bytes the offset equals the
// value.
std::vector<uint8_t> sequence(int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

// Sets only the kind, the line width and the unit; every other option keeps its default.
ExportOptions optionsOf(int32_t kind, int32_t bytesPerLine, int32_t unit)
{
    ExportOptions options;
    options.kind = kind;
    options.bytesPerLine = bytesPerLine;
    options.unit = unit;
    return options;
}

// The text after the banner lines (text dumps end their lines with LF,
// the sources with CR LF).
std::string body(const std::string& text)
{
    // If both separators occur, the earlier one ends the banner; with neither, the whole text is
    // treated as body.
    const size_t crlf = text.find("\r\n\r\n");
    const size_t lf = text.find("\n\n");
    if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf))
        return text.substr(crlf + 4);
    return lf == std::string::npos ? text : text.substr(lf + 2);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    // A trailing newline ends the loop without adding an empty last line. So "a\nb\n" gives two
    // lines, while "a\n\nb" keeps the empty middle one.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.push_back(line);
        at = end + 1;
    }
    return result;
}

// The offsets at which the text dump's lines start, and their byte counts.
std::vector<std::pair<std::string, size_t>> dumpLines(const std::string& text)
{
    std::vector<std::pair<std::string, size_t>> result;
    for (const std::string& line : lines(body(text))) {
        // The offset is the text before the first tab, and the hex column lies between the first
        // and last tabs; the character column after the last tab is ignored.
        std::string offset = line.substr(0, line.find('\t'));
        std::string hex = line.substr(offset.size() + 1, line.rfind('\t') - offset.size() - 1);
        size_t digits = 0;
        for (char ch : hex)
            digits += ch != ' ';
        // Each byte shows as two hex digits, so halving the count of non-space characters gives
        // the byte count whatever the grouping. For example, "10 11 12 13" has 8 digits, which
        // gives 4 bytes.
        result.emplace_back(offset, digits / 2);
    }
    return result;
}

class RecordingMessages : public MessageSink {
public:
    // Registering here and clearing in the destructor limits the capture to one object's lifetime,
    // so construct it before the call whose messages are checked.
    RecordingMessages() { setMessageSink(this); }
    ~RecordingMessages() override { setMessageSink(nullptr); }
    int show(const std::string& title, const std::string& text, unsigned) override
    {
        shown.push_back(title + ": " + text);
        return MsgResultOk;
    }
    std::vector<std::string> shown;
};

TEST(ExportBody, TwentyBytesGiveOneFullAndOneShortLine)
{
    MemoryByteSource source(sequence(20));
    std::string text = exportToText(source, optionsOf(0, 16, 1), ExportSettings{}, {0, 20}, kMoment);
    std::vector<std::string> got = lines(body(text));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "00000000\t00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \t................");
    // A full row's hex column is 16 × 3 = 48 characters. The 4 bytes here take 12 characters, so
    // 36 spaces of padding follow, and the character column is padded from 4 to 16.
    EXPECT_EQ(got[1], "00000010\t10 11 12 13 " + std::string(36, ' ') + "\t...." + std::string(12, ' '));
}

TEST(ExportBody, ExactMultipleEndsWithTheLastFullLine)
{
    MemoryByteSource source(sequence(32));
    std::string text = exportToText(source, optionsOf(0, 16, 1), ExportSettings{}, {0, 32}, kMoment);
    // 32 bytes give exactly two lines; no empty third line follows.
    EXPECT_EQ(dumpLines(text), (std::vector<std::pair<std::string, size_t>>{{"00000000", 16}, {"00000010", 16}}));
    // A text dump ends its lines with LF (CR LF is the text page's choice).
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text[text.size() - 2], '\r');
}

TEST(ExportBody, PieceBordersCutLines)
{
    // One byte inserted at offset 5 of a 40-byte file: pieces [0,5) [5,6) [6,41).
    MemoryByteSource source(sequence(41), {5, 6});
    std::string text = exportToText(source, optionsOf(0, 16, 1), ExportSettings{}, {0, 41}, kMoment);
    // A border starts a new line at the border's own offset, and later lines count 16 from there:
    // 6, 0x16, 0x26. That leaves 41 - 38 = 3 bytes on the last line.
    EXPECT_EQ(dumpLines(text), (std::vector<std::pair<std::string, size_t>>{
                                   {"00000000", 5}, {"00000005", 1}, {"00000006", 16}, {"00000016", 16},
                                   {"00000026", 3}}));
}

TEST(ExportBody, PieceBorderEndsTheCurrentElementInC)
{
    MemoryByteSource source(std::vector<uint8_t>{1, 2, 3, 4, 5, 6}, {3});
    std::string text = exportToText(source, optionsOf(1, 16, 2), ExportSettings{}, {0, 6}, kMoment);
    // With unit 2 and a border at 3, bytes 1 and 2 form a whole element, and byte 3 forms an
    // element alone, since the border ends it. Bytes 4, 5 and 6 repeat that pattern, with the
    // earlier byte placed low, as in 0x0201.
    EXPECT_EQ(body(text), "unsigned short DataArray[6] =\r\n{\r\n\t0x0201,0x0003,\r\n\t0x0504,0x0006,\r\n};\r\n");
}

TEST(ExportBody, RangeStartingInsideAPieceAndBlocksLongerThanOneRead)
{
    // 200000 bytes with one border: lines start at the range start, then the border.
    MemoryByteSource source(std::vector<uint8_t>(200000, 0x41), {150001});
    // Uses unit 8 with 64 bytes a line; the range starts at 3 and holds 199990 bytes, ending at
    // 199993.
    std::string text = exportToText(source, optionsOf(0, 64, 8), ExportSettings{}, {3, 199990}, kMoment);
    std::vector<std::pair<std::string, size_t>> got = dumpLines(text);
    size_t total = 0;
    for (const auto& line : got)
        total += line.second;
    EXPECT_EQ(total, 199990u);
    EXPECT_EQ(got.front().first, "00000003");
    // 149998 bytes before the border: 2343 full lines and one of 46.
    EXPECT_EQ(got[2343], (std::pair<std::string, size_t>{"000249C3", 46}));
    // The next line starts exactly at the border: 149955 + 46 = 150001, which is 0x249F1.
    EXPECT_EQ(got[2344].first, "000249F1");
}

TEST(ExportBody, EmptyDocument)
{
    MemoryByteSource source(std::vector<uint8_t>{});
    std::string c = exportToText(source, optionsOf(1, 16, 1), ExportSettings{}, {0, 0}, kMoment);
    // An empty range still yields a complete C declaration with an empty brace body, while the
    // dump body stays empty.
    EXPECT_EQ(body(c), "unsigned char DataArray[0] =\r\n{\r\n};\r\n");
    std::string dump = exportToText(source, optionsOf(0, 16, 1), ExportSettings{}, {0, 0}, kMoment);
    EXPECT_EQ(body(dump), "");
    // Generated by, source, time, offset, length and the blank line.
    EXPECT_EQ(lines(dump).size(), 6u);
}

TEST(ExportToText, ClipboardBannerHasAnEmptySourceFile)
{
    MemoryByteSource source(sequence(3));
    ExportOptions options = optionsOf(2, 16, 1);
    options.path = "/somewhere/else.java";
    std::string text = exportToText(source, options, ExportSettings{}, {0, 3}, kMoment);
    // The banner's Source File comes from sourceName, which this test leaves unset, so the Java
    // path in options.path does not appear there.
    EXPECT_NE(text.find("\r\n// Source File: \r\n"), std::string::npos);
    // The expected time line is built with the formatter's own bannerTime, so it follows whatever
    // format that function uses.
    EXPECT_NE(text.find("// time: " + ExportFormatter::bannerTime(kMoment) + "\r\n"), std::string::npos);
}

// The Java export of every byte value, at every element size and byte order,
// compiles. Needs a Java compiler; skipped where there is none.
TEST(ExportToText, JavaSourceOfEveryByteValueCompiles)
{
    // std::system returns nonzero when javac cannot be run, and in that case the test is skipped
    // rather than failed.
    if (std::system("javac -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no javac";
    TempDir dir;
    std::vector<uint8_t> bytes = sequence(256);
    // Each byte value also leads an element of every size.
    for (int i = 255; i >= 0; --i)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(i), 0xFF, 0x00, 0x80, 0x7F, 0xFF, 0xFF, 0xFF});
    MemoryByteSource source(bytes);
    std::string program = "class Exported {\n";
    for (int32_t unit : {1, 2, 4, 8}) {
        for (int32_t order : {0, 1}) {
            ExportOptions options = optionsOf(ExportJavaSource, 16, unit);
            options.byteOrder = order;
            // Each unit and order pair gets its own name, so the eight arrays can share one class.
            options.name = "Unit" + std::to_string(unit) + "Order" + std::to_string(order);
            // 3 bytes past a whole element: the last element is cut short.
            const int64_t length = static_cast<int64_t>(bytes.size()) - 5;
            // Each export is pasted after "static " inside the class, so the exported text must be
            // a valid Java member declaration in that position.
            program += "static " + exportToText(source, options, ExportSettings{}, {0, length}, kMoment);
        }
    }
    program += "}\n";
    const std::string path = dir.write("Exported.java", program);
    // Paths are single-quoted for the shell, and compiler errors go to a file so a failure can
    // print them.
    const std::string command = "javac -nowarn -d '" + dir.path() + "' '" + path + "' 2>'" + dir.file("javac.txt") + "'";
    const int result = std::system(command.c_str());
    const std::vector<uint8_t> errors = TempDir::read(dir.file("javac.txt"));
    EXPECT_EQ(result, 0) << std::string(errors.begin(), errors.end());
}

// The file holds what Copy as puts on the clipboard: both name the
// document the bytes come from, never the file written.
TEST(ExportToFile, WritesWhatTheClipboardTextHoldsNamingTheDocument)
{
    TempDir dir;
    MemoryByteSource source(sequence(100), {50});
    ExportOptions options = optionsOf(1, 16, 4);
    options.path = dir.file("out.c");
    options.sourceName = "/data/firmware.bin";
    RecordingMessages messages;
    // The range, offset 10 and length 80, crosses the border at 50; success must show no message.
    ASSERT_TRUE(exportToFile(source, options, ExportSettings{}, {10, 80}, kMoment));
    EXPECT_TRUE(messages.shown.empty());
    std::vector<uint8_t> written = TempDir::read(options.path);
    const std::string expected = exportToText(source, options, ExportSettings{}, {10, 80}, kMoment);
    EXPECT_NE(expected.find("// Source File: /data/firmware.bin\r\n"), std::string::npos) << expected;
    // The file must match, byte for byte, what exportToText returns for the same options and
    // range.
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

TEST(ExportToFile, ReplacesAnExistingFile)
{
    TempDir dir;
    ExportOptions options = optionsOf(0, 16, 1);
    options.path = dir.write("out.txt", std::string(100000, 'x'));
    MemoryByteSource source(sequence(4));
    ASSERT_TRUE(exportToFile(source, options, ExportSettings{}, {0, 4}, kMoment));
    std::vector<uint8_t> written = TempDir::read(options.path);
    // Four bytes produce at most a few hundred bytes, so a length under 400 shows that none of the
    // 100000-byte old file remains.
    EXPECT_LT(written.size(), 400u);
    EXPECT_EQ(written.back(), '\n');
}

TEST(ExportToFile, FileThatCannotBeCreatedIsReported)
{
    TempDir dir;
    ExportOptions options = optionsOf(0, 16, 1);
    options.path = dir.file("missing-folder/out.txt");
    MemoryByteSource source(sequence(4));
    RecordingMessages messages;
    // A missing parent folder makes creation fail; exportToFile returns false and reports exactly
    // one error through the sink.
    EXPECT_FALSE(exportToFile(source, options, ExportSettings{}, {0, 4}, kMoment));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error: 无法创建文件."}));
}

TEST(ExportToFile, FailedWriteIsReportedAsDiskFullAndLeavesTheOldFile)
{
    TempDir dir;
    ExportOptions options = optionsOf(0, 16, 1);
    options.path = dir.write("out.txt", std::string("old export"));
    MemoryByteSource source(sequence(4));
    RecordingMessages messages;
    {
        // Injects an ENOSPC failure into write calls while this scope lives.
        platform::faults::Scope full(platform::faults::Call::Write, 1, ENOSPC);
        EXPECT_FALSE(exportToFile(source, options, ExportSettings{}, {0, 4}, kMoment));
    }
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error: 磁盘已满."}));
    std::vector<uint8_t> kept = TempDir::read(options.path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old export");
    // Only out.txt remains, so the failed export left no extra file beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// A FIFO or a folder at the path is refused, with the reason, before a byte
// is written; a FIFO is never opened (it would wait for a reader).
TEST(ExportToFile, WhatIsNoRegularFileIsRefusedWithTheReason)
{
    TempDir dir;
    FifoGuard fifo(dir.file("out.pipe"));
    ASSERT_TRUE(fifo.made());
    MemoryByteSource source(sequence(4));
    RecordingMessages messages;
    ExportOptions options = optionsOf(0, 16, 1);
    options.path = fifo.path();
    // The FIFO is refused because of its type, and fired() below must stay false.
    EXPECT_FALSE(exportToFile(source, options, ExportSettings{}, {0, 4}, kMoment));
    options.path = dir.path();
    // A folder given as the path is refused the same way, with the folder reason.
    EXPECT_FALSE(exportToFile(source, options, ExportSettings{}, {0, 4}, kMoment));
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{
                  "Error: " + formatStringId(msg::CannotWriteTarget, fifo.path().c_str(),
                                             loadString(msg::IsFifo).c_str()),
                  "Error: " + formatStringId(msg::CannotWriteTarget, dir.path().c_str(),
                                             loadString(msg::IsFolder).c_str())}));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_FALSE(fifo.fired());
    // The folder holds just the FIFO, so neither refusal created a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ExportToFile, ALinkIsFollowedAndStays)
{
    TempDir dir;
    const std::string real = dir.write("real.txt", std::string("old"));
    // The link target is relative and resolves against the folder holding the link.
    std::filesystem::create_symlink("real.txt", dir.file("link.txt"));
    ExportOptions options = optionsOf(0, 16, 1);
    options.path = dir.file("link.txt");
    MemoryByteSource source(sequence(4));
    ASSERT_TRUE(exportToFile(source, options, ExportSettings{}, {0, 4}, kMoment));
    // The path is still a link afterwards, and the new text lands in the file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(options.path));
    std::vector<uint8_t> written = TempDir::read(real);
    EXPECT_NE(std::string(written.begin(), written.end()).find("00 01 02 03"), std::string::npos);
}

}  // namespace

namespace {

// A file cut short by another program while it is exported: the text dump
// fails at the cut instead of repeating the block before it as the lines
// after it.
TEST(ExportBody, AFileCutShortFailsTheExport)
{
    TempDir dir;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 400000; ++i)
        bytes.push_back(static_cast<uint8_t>(i / 1000));
    const std::string path = dir.write("doc.bin", bytes);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(path));
    // Shortens the file to 100000 bytes after the model has opened it, while the export still asks
    // for all 400000 bytes.
    std::filesystem::resize_file(path, 100000);
    ModelByteSource source(model);
    ExportFormatter formatter(optionsOf(0, 16, 1), ExportSettings{});
    std::string written;
    // The sink accepts every chunk, so the failure can only come from reading.
    const ExportSink sink = [&written](const char* data, size_t size) {
        written.append(data, size);
        return true;
    };
    EXPECT_EQ(writeExport(source, formatter, {0, 400000}, "time", sink), ExportOutcome::ReadFailed);
    // Whatever was written before the failure shows only lines of bytes
    // that are there (offsets below the cut at 0x186A0).
    std::istringstream text(written);
    for (std::string line; std::getline(text, line);) {
        // Checks only dump lines, meaning eight hex digits followed by a tab; banner lines fail
        // this test and are skipped.
        if (line.size() > 9 && line[8] == '\t' && line.find_first_not_of("0123456789ABCDEF") == 8)
            EXPECT_LT(std::stoll(line.substr(0, 8), nullptr, 16), 100000) << line;
    }
}

}  // namespace
