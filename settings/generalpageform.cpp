// own
#include "settings/generalpageform.h"
#include "resources/uilanguage.h"

GeneralPageForm GeneralPageForm::fromSettings(const GlobalSettings& settings)
{
    GeneralPageForm form;
    // Only the stored value 1 ticks the box; any other value, 2 included, loads it unticked, while
    // the other boxes below treat any non-zero value as ticked.
    form.generateBackup = settings.generateBackup == 1;
    // With backups off the prompt box stays off and cannot be changed.
    form.promptEnabled = form.generateBackup;
    form.promptForBackup = form.generateBackup && settings.promptForBackup != 0;
    form.showInContextMenu = settings.showInContextMenu != 0;
    form.tabDbClickCloseWin = settings.tabDbClickCloseWin != 0;
    form.reopenBookmarks = settings.reopenBookmarks != 0;
    // The bounds come from LanguageSetting, so a stored 7 shows as LanguageAutomatic, and apply()
    // then writes that automatic value back instead of the 7.
    form.language = settings.language >= LanguageAutomatic && settings.language <= LanguageEnglish
                        ? settings.language
                        : LanguageAutomatic;
    return form;
}

void GeneralPageForm::apply(GlobalSettings& settings, const std::function<void(int on)>& registerShellMenu) const
{
    settings.generateBackup = generateBackup ? 1 : 0;
    // No backup means no question about one, whatever the box shows.
    settings.promptForBackup = generateBackup && promptForBackup ? 1 : 0;
    settings.showInContextMenu = showInContextMenu ? 1 : 0;
    // An empty function skips the shell registration, but the field is still written; when given,
    // it receives the 0 or 1 just stored, not the form's bool.
    if (registerShellMenu)
        registerShellMenu(settings.showInContextMenu);
    settings.tabDbClickCloseWin = tabDbClickCloseWin ? 1 : 0;
    // Stored without a range check, so the form alone keeps the value a valid LanguageSetting.
    settings.language = language;
    settings.reopenBookmarks = reopenBookmarks ? 1 : 0;
}
