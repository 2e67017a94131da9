#pragma once
// The language the interface speaks: Chinese (the source texts) or English.
// It is chosen once at start-up, from the language setting and the locale, and
// holds for the life of the process; every text lookup (the string table, the
// command texts, the interface's translations) follows it.

// standard
#include <string_view>

enum class UiLanguage { Chinese, English };

// The values of the stored language setting (global.ini, "Language").
enum LanguageSetting : int { LanguageAutomatic = 0, LanguageChinese = 1, LanguageEnglish = 2 };

// The process's language; Chinese until start-up sets another.
UiLanguage uiLanguage();
void setUiLanguage(UiLanguage language);

// The locale's language as the C library picks the messages' locale: the
// first set of LC_ALL, LC_MESSAGES and LANG. A locale starting with "zh" is
// Chinese; any other, and none at all, is English.
UiLanguage localeLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

// The setting decides; Automatic (and any value outside the list) follows the
// locale.
UiLanguage resolveLanguage(int setting, UiLanguage fromLocale);

// Picks the text of the process's language.
inline const char* localized(const char* chinese, const char* english)
{
    return uiLanguage() == UiLanguage::English ? english : chinese;
}
