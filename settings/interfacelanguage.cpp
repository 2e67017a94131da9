// own
#include "settings/interfacelanguage.h"
#include "platform/filesystem.h"

UiLanguage startupLanguage(int setting)
{
    // All three variables are read afresh on each call and handed to localeLanguage;
    // resolveLanguage then picks between the stored setting and that result.
    const UiLanguage fromLocale = localeLanguage(platform::environment("LC_ALL"), platform::environment("LC_MESSAGES"),
                                                 platform::environment("LANG"));
    return resolveLanguage(setting, fromLocale);
}

UiLanguage applyStartupLanguage(int setting)
{
    const UiLanguage language = startupLanguage(setting);
    setUiLanguage(language);
    return language;
}
