// own
#include "resources/uilanguage.h"

// standard
#include <atomic>

namespace {

// Relaxed ordering makes only the value itself atomic. It publishes no other data along with it.
std::atomic<UiLanguage> g_language{UiLanguage::Chinese};

}  // namespace

UiLanguage uiLanguage() { return g_language.load(std::memory_order_relaxed); }

void setUiLanguage(UiLanguage language) { g_language.store(language, std::memory_order_relaxed); }

UiLanguage localeLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang)
{
    // The first non-empty variable wins, and an empty one counts as unset. LC_ALL "" with
    // LC_MESSAGES "zh_CN.UTF-8" gives Chinese. All three empty gives "", which is English.
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    return locale.substr(0, 2) == "zh" ? UiLanguage::Chinese : UiLanguage::English;
}

UiLanguage resolveLanguage(int setting, UiLanguage fromLocale)
{
    switch (setting) {
    case LanguageChinese: return UiLanguage::Chinese;
    case LanguageEnglish: return UiLanguage::English;
    // Covers LanguageAutomatic and any stored value outside the list.
    default: return fromLocale;
    }
}
