// dravik-cli struct on real C headers: the system's <elf.h> laid over a
// program shows what readelf shows, and the import's report reaches stderr.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

// A header loaded as a library is read by the definition language's scanner,
// which reports what it could not read (--import goes through the compiler).
TEST(StructCliHeaders, TheReportOfAnImportGoesToStderr)
{
    // The header is written into a fresh temporary folder, and widget_t sits on the third line of
    // that text, which is the line the report refers to.
    TempDir dir;
    std::string header = dir.write("t.h", std::string("struct S {\n  int a;\n  widget_t w;\n  int b;\n};\n"));
    CliResult result = runCli({"struct", "--load", header, "--pack", "4", "--show"});
    EXPECT_EQ(result.status, 0) << result.err;
    // --show prints one row per definition and member as label, offset and size, with members
    // indented two spaces. S keeps only a, the member before the unreadable one, so its size is 4
    // and b does not appear.
    EXPECT_EQ(result.out, "S\t0\t4\n  signed long a\t0\t4\n");
    // The exit status stays 0 although the definition was cut short. The report names the header's
    // path and S, and it appears only on stderr.
    EXPECT_EQ(result.err, "dravik-cli: " + header + ": S, 第 3 行: 未知的类型 'widget_t'\n");
}

#ifdef DRAVIK_READELF
// readelf's ELF header fields by their label ("Entry point address" ...).
std::map<std::string, std::string> readelfHeader(const std::string& path)
{
    std::map<std::string, std::string> fields;
    // Runs readelf -h through the shell. If the pipe cannot open, the map stays empty and the
    // caller's Class check skips the test.
    FILE* pipe = popen((std::string(DRAVIK_READELF) + " -h " + path).c_str(), "r");
    if (pipe == nullptr)
        return fields;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        // Lines without a colon hold no field and are passed over.
        const size_t colon = text.find(':');
        if (colon == std::string::npos)
            continue;
        // The label runs from the first non-space to the colon, so "  Class:   ELF64" gives the
        // label "Class".
        const size_t start = text.find_first_not_of(' ');
        // The value is the first word after the colon, so "64 (bytes)" keeps "64". A label that
        // comes twice keeps its last value.
        const size_t value = text.find_first_not_of(' ', colon + 1);
        if (value == std::string::npos)
            continue;
        fields[text.substr(start, colon - start)] = text.substr(value, text.find_first_of(" \n", value) - value);
    }
    pclose(pipe);
    return fields;
}

// The member values of one definition of the view (member name -> value).
std::map<std::string, std::string> viewedMembers(const std::string& view, const std::string& definition)
{
    std::map<std::string, std::string> members;
    std::istringstream lines(view);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        // An unindented row starts a definition. Member rows are collected only while that row's
        // label equals definition followed by a tab.
        if (line.compare(0, 1, " ") != 0) {
            inside = line.compare(0, definition.size() + 1, definition + "\t") == 0;
            continue;
        }
        // Rows indented four spaces are elements of an array member and are left out.
        if (!inside || line.compare(0, 4, "    ") == 0)
            continue;
        const size_t tab = line.find('\t');
        const std::string label = line.substr(0, tab);
        // The name is the label's last word, so "unsigned short e_type" gives "e_type". The value
        // is the text between the first and second tab, since the view's columns are label, value
        // and offset.
        const std::string name = label.substr(label.find_last_of(' ') + 1);
        members[name] = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    }
    return members;
}

TEST(StructCliHeaders, ElfHeaderOverAProgramShowsWhatReadelfShows)
{
    const std::string program = "/usr/bin/ls";
    const std::map<std::string, std::string> expected = readelfHeader(program);
    // An empty map from a failed readelf also lands here and skips the test.
    if (expected.count("Class") == 0 || expected.at("Class") != "ELF64")
        GTEST_SKIP() << program << " is no 64-bit ELF file here";
    // Reads Elf64_Ehdr from offset 0 of the program through the system header. Any report on
    // stderr fails the test.
    CliResult result = runCli({"struct", "--import", "/usr/include/elf.h", "--pack", "8", "--view", program, "--at", "0"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::map<std::string, std::string> shown = viewedMembers(result.out, "Elf64_Ehdr");

    // Base 0 lets readelf's hex text such as "0x40" and the view's decimal "64" compare as the
    // same number.
    const auto number = [](const std::string& text) { return std::strtoull(text.c_str(), nullptr, 0); };
    const std::map<std::string, std::string> fields = {
        {"Version", "e_version"},
        {"Entry point address", "e_entry"},
        {"Start of program headers", "e_phoff"},
        {"Start of section headers", "e_shoff"},
        {"Flags", "e_flags"},
        {"Size of this header", "e_ehsize"},
        {"Size of program headers", "e_phentsize"},
        {"Number of program headers", "e_phnum"},
        {"Size of section headers", "e_shentsize"},
        {"Number of section headers", "e_shnum"},
        {"Section header string table index", "e_shstrndx"},
    };
    // Each label must have been parsed from readelf, and each member shown by the view, before
    // their values are compared.
    for (const auto& [label, member] : fields) {
        ASSERT_EQ(expected.count(label), 1u) << label;
        ASSERT_EQ(shown.count(member), 1u) << member << "\n" << result.out;
        EXPECT_EQ(number(shown.at(member)), number(expected.at(label))) << label;
    }
    // The machine is compared as text because readelf prints it as a name rather than as a number.
    EXPECT_EQ(shown.at("e_machine"), "62");  // EM_X86_64, "Advanced Micro Devices X86-64"
}
#else
// Without DRAVIK_READELF the same test still exists and reports itself as skipped.
TEST(StructCliHeaders, ElfHeaderOverAProgramShowsWhatReadelfShows)
{
    GTEST_SKIP() << "readelf was not found";
}
#endif

}  // namespace
