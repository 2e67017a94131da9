// dravik-cli struct --import through the C front end, on real data: the FAT
// boot sector of an image mkfs.fat made, read as fsck.fat reports it; an
// IPv4 header's bit-fields from a packet written here; the compiler's errors
// on stderr.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs a shell command with /usr/sbin and /sbin appended to PATH and stderr dropped, and returns
// all of its stdout. The exit status is ignored, and a pipe that fails to open gives an empty
// string.
std::string run(const std::string& command)
{
    std::string output;
    // dosfstools lives in the administrator's folders.
    FILE* pipe = popen(("PATH=\"$PATH:/usr/sbin:/sbin\"; " + command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t got = 0;
    // Reads in blocks and appends by count, so output of any length, NUL bytes included, is kept
    // whole.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

// The rows of --view by their path: the definition's name and the member
// names below it joined by "." (anonymous members add nothing), each name as
// its row shows it ("system_id[8]", "system_id[0]").
std::map<std::string, std::string> viewByPath(const std::string& view)
{
    std::map<std::string, std::string> values;
    std::vector<std::string> names;
    std::istringstream lines(view);
    for (std::string line; std::getline(lines, line);) {
        // Each two spaces of indent is one level. Rows at depth 0 are definitions, and their whole
        // label is the name.
        const size_t indent = line.find_first_not_of(' ');
        const size_t depth = indent / 2;
        const size_t tab = line.find('\t');
        std::string label = line.substr(indent, tab - indent);
        // A trailing parenthesis, as in "link(PP pointer)", is cut away before the last word is
        // taken as the name.
        if (!label.empty() && label.back() == ')' && depth > 0)
            label = label.substr(0, label.rfind('('));
        const std::string name = depth == 0 ? label : label.substr(label.rfind(' ') + 1);
        // Resizing drops the names of deeper rows seen earlier, so names holds the chain from the
        // definition down to this row.
        names.resize(depth);
        names.push_back(name);
        std::string path;
        // Empty names add neither a part nor a dot, so the chain "fat_boot_sector", "", "fat16",
        // "vol_label[11]" becomes "fat_boot_sector.fat16.vol_label[11]".
        for (const std::string& part : names)
            path += part.empty() ? "" : (path.empty() ? "" : ".") + part;
        // The value is the second tab-separated column. A repeated path keeps the last row's
        // value.
        values[path] = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    }
    return values;
}

TEST(StructCliCompiler, TheFatBootSectorOfAnImageReadsAsFsckFatReportsIt)
{
    // command -v prints one line per tool it finds, so "3\n" means all three are present.
    if (run("for p in mkfs.fat fsck.fat fatlabel; do command -v $p; done | wc -l") != "3\n")
        GTEST_SKIP() << "dosfstools is not installed";
    TempDir dir;
    const std::string image = dir.file("floppy.img");
    // -C creates the image of 1440 one-kilobyte blocks with the label DRAVIKTEST.
    run("mkfs.fat -C -n DRAVIKTEST " + image + " 1440");
    // -n leaves the image unchanged, and -v prints the boot sector values the regexes below pick
    // out.
    const std::string report = run("fsck.fat -v -n " + image);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(report, m, std::regex("System ID \"([^\"]*)\""))) << report;
    const std::string systemId = m[1];
    ASSERT_TRUE(std::regex_search(report, m, std::regex("Media byte 0x([0-9a-f]+)")));
    // The media byte is printed in hex and parsed in base 16 to match the view's decimal.
    const unsigned long media = std::stoul(m[1], nullptr, 16);
    ASSERT_TRUE(std::regex_search(report, m, std::regex("(\\d+) reserved sector")));
    const std::string reserved = m[1];
    ASSERT_TRUE(std::regex_search(report, m, std::regex("(\\d+) FATs")));
    const std::string fats = m[1];
    // The first "(= N sectors)" in the report is taken as the FAT length.
    ASSERT_TRUE(std::regex_search(report, m, std::regex("\\(= (\\d+) sectors\\)")));
    const std::string fatLength = m[1];
    ASSERT_TRUE(std::regex_search(report, m, std::regex("(\\d+) sectors/track, (\\d+) heads")));
    const std::string sectorsPerTrack = m[1];
    const std::string heads = m[2];
    ASSERT_TRUE(std::regex_search(report, m, std::regex("(\\d+) root directory entries")));
    const unsigned long rootEntries = std::stoul(m[1]);
    // Only the first line of fatlabel's output is kept.
    std::string label = run("fatlabel " + image);
    label = label.substr(0, label.find('\n'));

    // There is no --pack here, so the layout is the one the compiler gives the header.
    CliResult result = runCli({"struct", "--import", "/usr/include/linux/msdos_fs.h", "--view", image, "--at", "0"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::map<std::string, std::string> shown = viewByPath(result.out);
    const std::string s = "fat_boot_sector.";
    // Character arrays show as quoted text, padding included.
    EXPECT_EQ(shown[s + "system_id[8]"], "\"" + systemId + "\"");
    EXPECT_EQ(shown[s + "media"], std::to_string(media));
    EXPECT_EQ(shown[s + "reserved"], reserved);
    EXPECT_EQ(shown[s + "fats"], fats);
    EXPECT_EQ(shown[s + "fat_length"], fatLength);
    EXPECT_EQ(shown[s + "secs_track"], sectorsPerTrack);
    EXPECT_EQ(shown[s + "heads"], heads);
    // dir_entries is two bytes read low byte first. A count of 224 would show as 224 and 0, and
    // 224 + 256 * 0 = 224.
    EXPECT_EQ(std::stoul(shown[s + "dir_entries[2].dir_entries[0]"])
                  + 256 * std::stoul(shown[s + "dir_entries[2].dir_entries[1]"]), rootEntries);
    // The FAT12/16 fields sit in an anonymous union, as the header nests them.
    const std::string shownLabel = shown[s + "fat16.vol_label[11]"];
    // Only the opening quote and the label's characters are compared, so whatever fills the rest
    // of the 11-byte field goes unchecked.
    EXPECT_EQ(shownLabel.substr(0, label.size() + 1), "\"" + label) << shownLabel;
    // The 8-byte type field is padded with spaces.
    EXPECT_EQ(shown[s + "fat16.fs_type[8]"], "\"FAT12   \"");
}

TEST(StructCliCompiler, AnIpv4HeadersBitFieldsReadFromAPacket)
{
    TempDir dir;
    // Version 4, header length 6 words, TTL 64, protocol 17 (UDP).
    const std::vector<uint8_t> packet = {0x46, 0x00, 0x00, 0x20, 0x12, 0x34, 0x40, 0x00, 64, 17, 0xAB, 0xCD,
                                         10,   0,    0,    1,    10,   0,    0,    2,    0,  0,  0,    0};
    // The 24 bytes match ihl 6, that is 6 × 4 bytes: 20 header bytes and 4 zero option bytes. The
    // first byte 0x46 holds version 4 in its high nibble and ihl 6 in its low one.
    const std::string file = dir.write("packet.bin", packet);
    CliResult result = runCli({"struct", "--import", "/usr/include/netinet/ip.h", "--view", file, "--at", "0"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::map<std::string, std::string> shown = viewByPath(result.out);
    // iphdr and struct ip both come from the header, and each of their bit-fields must land on the
    // right nibble.
    EXPECT_EQ(shown["iphdr.ihl"], "6");
    EXPECT_EQ(shown["iphdr.version"], "4");
    EXPECT_EQ(shown["iphdr.ttl"], "64");
    EXPECT_EQ(shown["iphdr.protocol"], "17");
    EXPECT_EQ(shown["ip.ip_hl"], "6");
    EXPECT_EQ(shown["ip.ip_v"], "4");
    EXPECT_EQ(shown["ip.ip_p"], "17");
    // The view with the byte order swapped reads the 16-bit length as sent.
    result = runCli({"struct", "--import", "/usr/include/netinet/ip.h", "--view", file, "--at", "0", "--big-endian"});
    // The length bytes 0x00 0x20 read in network order give 32, while reading the low byte first
    // would give 8192.
    EXPECT_EQ(viewByPath(result.out)["iphdr.tot_len"], "32");
}

TEST(StructCliCompiler, ARejectedHeaderGivesTheCompilersErrorsAndImportsNothing)
{
    TempDir dir;
    const std::string header =
        dir.write("t.h", std::string("struct G { int a; };\nstruct S {\n  int a;\n  widget_t w;\n  int b;\n};\n"));
    // Status 1 and no rows mean the whole import is refused, even though G parsed.
    CliResult result = runCli({"struct", "--import", header, "--show"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(header + ":4: unknown type name 'widget_t'"), std::string::npos) << result.err;

    // Keeping what parsed keeps the sound definition.
    result = runCli({"struct", "--import", header, "--keep-partial", "--show"});
    // With --keep-partial, G is kept and S is dropped whole, unlike --load, which kept a cut-short
    // S. The compiler's error still reaches stderr.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "G\t0\t4\n  signed long a\t0\t4\n");
    EXPECT_NE(result.err.find("unknown type name 'widget_t'"), std::string::npos);
}

TEST(StructCliCompiler, TargetsIncludeFoldersAndDefinitionsComeFromTheCommandLine)
{
    TempDir dir;
    // Makes the include folder through the shell so that base.h can be written into it.
    run("mkdir " + dir.file("inc"));
    dir.write("inc/base.h", std::string("typedef long word;\n"));
    const std::string header =
        dir.write("h.h", std::string("#include <base.h>\nstruct R { char c; word w;\n#ifdef EXTRA\n int x;\n#endif\n};\n"));
    // -I lets <base.h> resolve. Without -D EXTRA, member x is left out.
    CliResult host = runCli({"struct", "--import", header, "-I", dir.file("inc"), "--show"});
    // -I and -D are accepted before --import as well.
    CliResult windows = runCli({"struct", "-I", dir.file("inc"), "-D", "EXTRA", "--import", header, "--target", "win64",
                                "--show"});
    CliResult badTarget = runCli({"struct", "--import", header, "--target", "vax"});
    // An unknown target is a usage error, with status 2.
    EXPECT_EQ(badTarget.status, 2);
    EXPECT_EQ(windows.status, 0) << windows.err;
    // For win64, long is 4 bytes: c at 0, w aligned to 4, x at 8, total 12.
    EXPECT_EQ(windows.out, "R\t0\t12\n  char c\t0\t1\n  signed long w\t4\t4\n  signed long x\t8\t4\n");
    EXPECT_EQ(host.status, 0) << host.err;
    // On the host, long is 8 bytes ("signed quad"), so w sits at 8 after seven padding bytes and
    // the total is 16.
    EXPECT_EQ(host.out, "R\t0\t16\n  char c\t0\t1\n  signed quad w\t8\t8\n");
}

}  // namespace
