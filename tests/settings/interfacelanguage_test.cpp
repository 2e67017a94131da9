// The interface's language: the locale rule (LC_ALL over LC_MESSAGES over
// LANG, "zh..." is Chinese, anything else English), the stored setting over
// the locale, and the process's language as start-up sets it.

// own
#include "resources/uilanguage.h"
#include "settings/interfacelanguage.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An empty string stands for an unset variable, as the "NothingSet" and "LcAllOverLang" rows show.
// The name becomes the test's suffix through the lambda at the end of the instantiation.
struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    UiLanguage expected;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnvironment {
public:
    // The earlier value, if any, is saved before the change so the destructor can put it back. A
    // null value unsets the variable.
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores the earlier value, or unsets a variable that had none, so later tests see the
    // environment as it was.
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Restores the process's language after a test that changes it.
class ProcessLanguage : public ::testing::Test {
protected:
    void TearDown() override { setUiLanguage(m_saved); }

private:
    // This initializer runs when the fixture is built, before the test body, so it captures the
    // language in force before the test changes it.
    UiLanguage m_saved = uiLanguage();
};

}  // namespace

TEST_P(LocaleLanguage, FirstSetVariableDecides)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(localeLanguage(c.lcAll, c.lcMessages, c.lang), c.expected);
}

// Each row sets only the variables it names. An earlier variable that is set wins even when a
// later one is Chinese: "C" in LC_MESSAGES gives English over a Chinese LANG.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguage,
    ::testing::Values(
        LocaleCase{"ChineseLang", "", "", "zh_CN.UTF-8", UiLanguage::Chinese},
        LocaleCase{"TraditionalChinese", "", "", "zh_TW.UTF-8", UiLanguage::Chinese},
        LocaleCase{"ZhAlone", "", "", "zh", UiLanguage::Chinese},
        LocaleCase{"BritishEnglish", "", "", "en_GB", UiLanguage::English},
        LocaleCase{"PosixC", "", "", "C", UiLanguage::English},
        LocaleCase{"NothingSet", "", "", "", UiLanguage::English},
        LocaleCase{"OtherLanguage", "", "", "de_DE.UTF-8", UiLanguage::English},
        LocaleCase{"LcAllOverLang", "en_US.UTF-8", "", "zh_CN.UTF-8", UiLanguage::English},
        LocaleCase{"LcAllOverLcMessages", "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", UiLanguage::Chinese},
        LocaleCase{"LcMessagesOverLang", "", "zh_CN.UTF-8", "en_GB", UiLanguage::Chinese},
        LocaleCase{"LcMessagesCOverChineseLang", "", "C", "zh_CN.UTF-8", UiLanguage::English},
        LocaleCase{"SingaporeChinese", "", "", "zh_SG", UiLanguage::Chinese}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST(ResolveLanguage, TheSettingDecidesAndAutomaticFollowsTheLocale)
{
    struct Case {
        int setting;
        UiLanguage fromLocale;
        UiLanguage expected;
    };
    const Case cases[] = {
        {LanguageAutomatic, UiLanguage::Chinese, UiLanguage::Chinese},
        {LanguageAutomatic, UiLanguage::English, UiLanguage::English},
        {LanguageChinese, UiLanguage::English, UiLanguage::Chinese},
        {LanguageEnglish, UiLanguage::Chinese, UiLanguage::English},
        // A value outside the list (a hand-edited file) counts as automatic.
        {3, UiLanguage::Chinese, UiLanguage::Chinese},
        {-1, UiLanguage::English, UiLanguage::English},
    };
    // The loop has no test name per row, so the streamed setting identifies a failing row.
    for (const Case& c : cases)
        EXPECT_EQ(resolveLanguage(c.setting, c.fromLocale), c.expected) << "setting " << c.setting;
}

TEST_F(ProcessLanguage, StartupFollowsTheEnvironmentUnlessTheSettingChooses)
{
    // LC_ALL is unset, so LC_MESSAGES (English) decides over the Chinese LANG under the automatic
    // setting.
    ScopedEnvironment lcAll("LC_ALL", nullptr);
    ScopedEnvironment lcMessages("LC_MESSAGES", "en_US.UTF-8");
    ScopedEnvironment lang("LANG", "zh_CN.UTF-8");
    // startupLanguage only computes the result. applyStartupLanguage below also sets the process's
    // language, which uiLanguage and localized then follow.
    EXPECT_EQ(startupLanguage(LanguageAutomatic), UiLanguage::English);
    EXPECT_EQ(startupLanguage(LanguageChinese), UiLanguage::Chinese);

    EXPECT_EQ(applyStartupLanguage(LanguageAutomatic), UiLanguage::English);
    EXPECT_EQ(uiLanguage(), UiLanguage::English);
    // localized returns its first argument under Chinese and its second under English.
    EXPECT_STREQ(localized("中文", "English"), "English");
    EXPECT_EQ(applyStartupLanguage(LanguageChinese), UiLanguage::Chinese);
    EXPECT_EQ(uiLanguage(), UiLanguage::Chinese);
    EXPECT_STREQ(localized("中文", "English"), "中文");
}
