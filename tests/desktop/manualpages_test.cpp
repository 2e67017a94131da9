// The manual's source pages (resources/help): the English manual has every
// page the Chinese one has and no other, speaks English only (the language
// list's "中文" aside), and every local link of either manual leads to a file.

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kHelp = fs::path(DRAVIK_SOURCE_DIR) / "resources" / "help";

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> filesOf(const std::string& language)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kHelp / language))
        names.insert(entry.path().filename().string());
    return names;
}

// CJK ideographs, their punctuation and the full-width forms, read from UTF-8.
bool isChinese(char32_t c)
{
    return (c >= 0x3000 && c <= 0x303f) || (c >= 0x3400 && c <= 0x9fff) || (c >= 0xff00 && c <= 0xffef);
}

// The lines of text that hold a Chinese character, each "line N: text".
std::string chineseLines(const std::string& text)
{
    std::string found;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        for (std::size_t i = 0; i < line.size();) {
            const auto lead = static_cast<unsigned char>(line[i]);
            const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
            char32_t c = length == 1 ? lead : lead & (0x7f >> length);
            for (int k = 1; k < length && i + k < line.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3f);
            if (isChinese(c)) {
                found += "line " + std::to_string(number) + ": " + line + "\n";
                break;
            }
            i += length;
        }
    }
    return found;
}

}  // namespace

TEST(ManualPages, TheEnglishManualHasEveryPageOfTheChineseAndNoOther)
{
    const std::set<std::string> chinese = filesOf("zh");
    ASSERT_TRUE(chinese.count("index.html") == 1 && chinese.count("style.css") == 1);
    EXPECT_EQ(filesOf("en"), chinese);
    // No page outside the two manuals: a stray one would be installed unlinked.
    for (const fs::directory_entry& entry : fs::directory_iterator(kHelp))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

TEST(ManualPages, TheEnglishPagesHaveNoChineseButTheLanguagesOwnName)
{
    for (const std::string& name : filesOf("en")) {
        SCOPED_TRACE(name);
        std::string text = readText(kHelp / "en" / name);
        // The language list shows each language in its own script.
        for (std::string::size_type at; (at = text.find("中文")) != std::string::npos;)
            text.replace(at, std::string("中文").size(), "Chinese");
        EXPECT_EQ(chineseLines(text), "");
        if (name.size() > 5 && name.substr(name.size() - 5) == ".html")
            EXPECT_NE(text.find("<html lang=\"en\">"), std::string::npos);
    }
}

TEST(ManualPages, EveryLocalLinkLeadsToAFile)
{
    const std::regex link("(href|src)=\"([^\"#]*)");
    for (const std::string& language : {"zh", "en"}) {
        for (const std::string& name : filesOf(language)) {
            const std::string text = readText(kHelp / language / name);
            for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
                const std::string target = (*it)[2];
                if (target.empty() || target.find(':') != std::string::npos)
                    continue;  // a link within the page, or to the web
                EXPECT_TRUE(fs::is_regular_file(kHelp / language / target)) << language << "/" << name << " -> "
                                                                            << target;
            }
        }
    }
}
