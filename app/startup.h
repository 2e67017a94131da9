#pragma once
// The application-wide set-up shared by the program and its interface tests:
// the settings' organisation and application names ("Morvane", "Dravik"),
// their folder (DRAVIK_HOME, when set, holds them beside global.ini), the
// interface font, which names a CJK family after the default one so the
// Chinese texts render on every desktop, and the interface's language: the
// language setting of the loaded global settings, or the locale's
// (settings/interfacelanguage.h). Chinese loads Qt's own Chinese translations
// (qtbase_zh_CN), so standard buttons and file choosers speak Chinese too;
// English loads the interface's English translations (resources/i18n).

class QApplication;

void configureApplication(QApplication& app);
