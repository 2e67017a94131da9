#pragma once
// Sets the process's interface language for one test and puts the old one
// back, so the English cases leave the Chinese default to the others.

// own
#include "resources/uilanguage.h"

class LanguageGuard {
public:
    explicit LanguageGuard(UiLanguage language) : m_old(uiLanguage()) { setUiLanguage(language); }
    ~LanguageGuard() { setUiLanguage(m_old); }
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;

private:
    UiLanguage m_old;
};
