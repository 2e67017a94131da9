// dravik-cli struct on headers and libraries that hold what the import cannot
// take: each case is said on stderr (definition, line or file offset,
// reason), the definitions before it are kept as an import of the good part
// alone gives them, and the exit status is 2 when the reading stopped before
// the end of the file.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct HostileHeader {
    const char* name;
    std::string text;       // the header the user imports
    std::string reference;  // a header the import reads whole, giving the same rows
    int status;
    std::vector<std::string> says;  // the report lines, each after "dravik-cli: FILE: "
};

std::ostream& operator<<(std::ostream& out, const HostileHeader& c) { return out << c.name; }

class StructCliHostileHeaders : public ::testing::TestWithParam<HostileHeader> {};

TEST_P(StructCliHostileHeaders, ReportedWithTheGoodPartKept)
{
    const HostileHeader& c = GetParam();
    TempDir dir;
    const std::string header = dir.write("hostile.h", c.text);
    const std::string reference = dir.write("reference.h", c.reference);
    const CliResult expected = runCli({"struct", "--load", reference, "--show"});
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_EQ(expected.err, "");

    const CliResult result = runCli({"struct", "--load", header, "--show"});
    EXPECT_EQ(result.status, c.status) << result.err;
    std::string err;
    for (const std::string& line : c.says)
        err += "dravik-cli: " + header + ": " + line + "\n";
    EXPECT_EQ(result.err, err);
    // A stopped import prints no rows: its status already says it failed.
    EXPECT_EQ(result.out, c.status == 0 ? expected.out : std::string());
}

const std::string kGood = "struct A {\n  int a;\n};\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, StructCliHostileHeaders,
    ::testing::Values(
        // A byte-order mark is no content: the header reads as without it.
        HostileHeader{"ByteOrderMark", "\xEF\xBB\xBF" + kGood, kGood, 0, {}},
        HostileHeader{"ZeroByte", kGood + std::string(1, '\0') + "struct B {\n  int b;\n};\n", kGood, 2,
                      {"第 4 行: 文件在偏移 " + std::to_string(kGood.size()) + " 处有零字节, 之后的内容没有导入"}},
        HostileHeader{"UnterminatedBrace", kGood + "struct B {\n  int b;\n", kGood, 2,
                      {"B, 第 4 行: 缺少结束的 '}', 导入在此停止"}},
        // The enumerator after the largest value has none: it is no constant,
        // so the dimension that uses it ends its definition.
        HostileHeader{"EnumValueOverflow",
                      "enum E {\n  BIG = 0x7fffffffffffffff,\n  NEXT\n};\nstruct A {\n  int a;\n  char c[NEXT];\n};\n",
                      kGood, 0,
                      {"A, 第 7 行: 无法计算的数组大小 'NEXT'", "E, 第 3 行: 枚举值 'NEXT' 超出了 64 位整数的范围"}},
        HostileHeader{"DigitsPastTheIntRange", "struct A {\n  int a;\n  char c[4294967296];\n  int d;\n};\n", kGood, 0,
                      {"A, 第 3 行: 数组大小 '4294967296' 超出范围 (0 到 2147483647 个元素或字节)"}},
        HostileHeader{"ExpressionPastTheIntRange", "struct A {\n  int a;\n  char c[1 << 40];\n};\n", kGood, 0,
                      {"A, 第 3 行: 数组大小 '1 << 40' 超出范围 (0 到 2147483647 个元素或字节)"}},
        // 2^64 would wrap to 0, a flexible array of one element.
        HostileHeader{"ProductPastSixtyFourBits", "struct A {\n  int a;\n  char c[65536 * 65536 * 65536 * 65536];\n};\n",
                      kGood, 0, {"A, 第 3 行: 无法计算的数组大小 '65536 * 65536 * 65536 * 65536'"}},
        HostileHeader{"NegativeSize", "struct A {\n  int a;\n  char c[2 - 3];\n};\n", kGood, 0,
                      {"A, 第 3 行: 数组大小 '2 - 3' 超出范围 (0 到 2147483647 个元素或字节)"}},
        HostileHeader{"BytesPastTheIntRange", "struct A {\n  int a;\n  int c[1073741824];\n};\n", kGood, 0,
                      {"A, 第 3 行: 数组大小 'c[1073741824]' 超出范围 (0 到 2147483647 个元素或字节)"}},
        HostileHeader{"ElementsPastTheIntRange", "struct A {\n  int a;\n  char c[65536][65536];\n};\n", kGood, 0,
                      {"A, 第 3 行: 数组大小 '65536' 超出范围 (0 到 2147483647 个元素或字节)"}}),
    [](const ::testing::TestParamInfo<HostileHeader>& info) { return std::string(info.param.name); });

// Nesting deeper than the import reads is said once; the levels above it stay.
TEST(StructCliHostile, NestingTooDeepIsSaidOnce)
{
    TempDir dir;
    std::string text = "struct Outer {\n";
    for (int i = 0; i < 200; ++i)
        text += "struct {\n";
    text += "int x;\n";
    for (int i = 0; i < 200; ++i)
        text += "};\n";
    text += "};\n";
    const std::string header = dir.write("deep.h", text);
    const CliResult result = runCli({"struct", "--load", header});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string says = "嵌套超过 64 层, 更深的定义没有读入\n";
    ASSERT_GE(result.err.size(), says.size());
    EXPECT_EQ(result.err.compare(result.err.size() - says.size(), says.size(), says), 0) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

// The records of a library: the offset of each.
std::vector<size_t> recordOffsets(const std::string& library)
{
    std::vector<size_t> offsets;
    for (size_t at = 0; at + 9 <= library.size();) {
        offsets.push_back(at);
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(library[at + i])); };
        const uint32_t length = byte(5) | byte(6) << 8 | byte(7) << 16 | byte(8) << 24;
        if (length < 9)
            break;
        at += length;
    }
    return offsets;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void setLength(std::string& library, size_t record, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        library[record + 5 + static_cast<size_t>(i)] = static_cast<char>(length >> (8 * i));
}

// A library damaged at its second definition: the load says where and why
// and fails, where the same library whole loads both.
TEST(StructCliHostile, ADamagedLibrarySaysWhereItsReadingStopped)
{
    TempDir dir;
    const std::string header = dir.write("two.h", std::string("struct A {\n  int a;\n};\nstruct B {\n  int b;\n};\n"));
    const std::string whole = dir.file("whole.dkst2");
    ASSERT_EQ(runCli({"struct", "--load", header, "--save", whole}).status, 0);
    const std::string bytes = readAll(whole);
    const CliResult both = runCli({"struct", "--load", whole, "--show"});
    ASSERT_EQ(both.status, 0) << both.err;
    ASSERT_NE(both.out.find("B\t"), std::string::npos) << both.out;

    // A's definition and layout records, then B's.
    const std::vector<size_t> records = recordOffsets(bytes);
    ASSERT_EQ(records.size(), 4u);
    const size_t b = records[2];

    struct Damage {
        const char* name;
        std::string library;
        std::string says;
    };
    std::string tooLong = bytes;
    setLength(tooLong, b, 0x7fffffff);
    std::string tooShort = bytes;
    setLength(tooShort, b, 10);
    const std::vector<Damage> damages = {
        {"header cut short", bytes.substr(0, b + 4), "文件偏移 " + std::to_string(b) + ": 记录头不完整"},
        {"length past the end", tooLong,
         "文件偏移 " + std::to_string(b) + ": 记录长度 2147483647 无效或超出了文件末尾"},
        {"record cut short", bytes.substr(0, records[3] - 1),
         "文件偏移 " + std::to_string(b) + ": 记录长度 " + std::to_string(records[3] - b) + " 无效或超出了文件末尾"},
        {"definition past its record", tooShort, "文件偏移 " + std::to_string(b) + ": 定义的内容超出了它的记录"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::string library = dir.write("damaged.dkst2", damage.library);
        const CliResult result = runCli({"struct", "--load", library, "--show"});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "dravik-cli: " + library + ": " + damage.says + "\n");
        EXPECT_EQ(result.out, "");
    }
}

// A view of a definition with a huge array reads the bytes of the rows it
// prints, not the whole definition: it runs in an address space far smaller
// than the array, over a sparse file as large as it.
TEST(StructCliHostile, AViewReadsOnlyTheRowsItShows)
{
    if (!kAddressSpaceLimitsWork)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    TempDir dir;
    const std::string header = dir.write("huge.h", std::string("struct H {\n  char big[1500000000];\n  int tail;\n};\n"));
    const std::string data = dir.file("sparse.bin");
    {
        std::ofstream out(data, std::ios::binary);
        out.seekp(1500000010);
        out.put('\x7f');
    }
    const CliResult result = runCliWithMemoryLimit({"struct", "--load", header, "--view", data, "--at", "0"}, 400000);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.compare(0, 15, "H\t\t0\n  char big"), 0) << result.out.substr(0, 200);
    EXPECT_NE(result.out.find("    big[999997]\t\t999997\n"), std::string::npos);
    EXPECT_NE(result.err.find("1000000"), std::string::npos) << result.err;
}

}  // namespace
