// The language of dravik-cli's messages: the locale's (LC_ALL, LC_MESSAGES,
// LANG: "zh..." is Chinese, anything else English), unless the settings file
// given with --config chooses one.

// own
#include "tests/cli/clirunner.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One locale scenario; english selects which of the two expected texts the run must print.
struct LanguageCase {
    const char* name;
    // Filled from three strings, in the order the header comment gives: LC_ALL, LC_MESSAGES, LANG.
    // For example {"", "en_US.UTF-8", "zh_CN.UTF-8"} leaves LC_ALL empty so LC_MESSAGES decides.
    CliLocale locale;
    int setting;    // the settings file's Language, or -1 for no --config
    bool english;
};

class CliLanguage : public ::testing::TestWithParam<LanguageCase> {
protected:
    // Runs dravik-cli in the case's locale, with its settings file.
    CliResult run(std::vector<std::string> args)
    {
        // Only a non-negative setting adds --config. The instantiation uses 0 where the locale
        // decides, 1 for Chinese and 2 for English, as its case names state.
        if (GetParam().setting >= 0) {
            const std::string settings = "[SEC_GLOBAL_CFG]\nLanguage=" + std::to_string(GetParam().setting) + "\n";
            // Inserted at the front so --config comes before the subcommand. write returns the
            // path of the file it created in the case's temporary folder.
            args.insert(args.begin(), {"--config", m_dir.write("global.ini", settings)});
        }
        return runCliInLocale(args, GetParam().locale);
    }
    // The message of the case's language.
    std::string says(const std::string& chinese, const std::string& english) const
    {
        return GetParam().english ? english : chinese;
    }
    TempDir m_dir;
};

}  // namespace

// Asking replace to write its output into an existing directory must fail. The message quotes the
// folder path, in the wording of the chosen language. Only a non-zero status is required, not a
// particular one.
TEST_P(CliLanguage, ErrorsNameTheFileInTheChosenLanguage)
{
    const std::string file = m_dir.write("f.bin", "AB");
    const std::string folder = m_dir.file("folder");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const CliResult result = run({"replace", "--hex", "41", "--with-hex", "42", "--all", "-o", folder, file});
    EXPECT_NE(result.status, 0);
    const std::string chinese = "无法写入“" + folder + "”：它是文件夹，只能替换普通文件。没有写入任何内容。";
    const std::string english =
        "Cannot write to '" + folder + "': it is a folder. Only regular files can be replaced. Nothing was written.";
    EXPECT_NE(result.err.find(says(chinese, english)), std::string::npos) << result.err;
}

// The image holds four 512-byte sectors. Saving from start 0 to end 2 reports 3 sectors, so the
// end sector is included in the count.
TEST_P(CliLanguage, CountsInTheChosenLanguage)
{
    const std::string image = m_dir.write("disk.img", std::string(4 * 512, '\x5A'));
    const CliResult result =
        run({"sectors", "save", image, "--start", "0", "--end", "2", "-o", m_dir.file("out.bin")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, says("3 区段被保存了.\n", "3 sector(s) saved.\n"));
}

// An invalid hex pattern is a usage refusal with status 2. stderr must equal the single prefixed
// line exactly, not merely contain it.
TEST_P(CliLanguage, RefusalsInTheChosenLanguage)
{
    const CliResult result = run({"find", "--hex", "GG", m_dir.write("f.bin", "AB")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              says("dravik-cli: 'GG' 不是有效的16进制数据.\n", "dravik-cli: 'GG' is not valid hexadecimal data.\n"));
}

// The name generator labels each instance with its case's name field instead of an index, so a
// failing locale scenario is identified by name.
INSTANTIATE_TEST_SUITE_P(
    Locales, CliLanguage,
    ::testing::Values(LanguageCase{"EnglishLcAll", {"en_US.UTF-8", "", "zh_CN.UTF-8"}, -1, true},
                      LanguageCase{"ChineseLcAll", {"zh_CN.UTF-8", "", "en_US.UTF-8"}, -1, false},
                      LanguageCase{"ChineseLangWithoutLcAll", {"", "", "zh_CN.UTF-8"}, -1, false},
                      LanguageCase{"LcMessagesBeforeLang", {"", "en_US.UTF-8", "zh_CN.UTF-8"}, -1, true},
                      LanguageCase{"NoLocaleIsEnglish", {"", "", ""}, -1, true},
                      LanguageCase{"AutomaticSettingFollowsTheLocale", {"zh_CN.UTF-8", "", ""}, 0, false},
                      LanguageCase{"EnglishSettingOverridesTheLocale", {"zh_CN.UTF-8", "", ""}, 2, true},
                      LanguageCase{"ChineseSettingOverridesTheLocale", {"en_US.UTF-8", "", ""}, 1, false}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });
