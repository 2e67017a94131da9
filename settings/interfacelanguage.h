#pragma once
// The interface's language at start-up: the stored setting, or with
// Automatic the locale of the environment (LC_ALL, LC_MESSAGES, LANG).

// own
#include "resources/uilanguage.h"

// The language the setting and the environment choose.
UiLanguage startupLanguage(int setting);

// Chooses it and makes it the process's language (setUiLanguage).
UiLanguage applyStartupLanguage(int setting);
