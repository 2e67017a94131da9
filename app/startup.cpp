// own
#include "app/startup.h"
#include "platform/filesystem.h"
#include "settings/globalsettings.h"
#include "settings/interfacelanguage.h"

// Qt
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

// Resources of a static library are registered by hand, outside any namespace.
static void initTranslationResources() { Q_INIT_RESOURCE(dravik_i18n); }

namespace {

bool installTranslation(QApplication& app, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(file, folder))
        return QApplication::installTranslator(translator);
    delete translator;
    return false;
}

// Qt's own texts (the standard buttons of message boxes, the file choosers)
// in the interface's language, whatever the desktop's locale. Without the
// translation files Qt keeps its English texts.
void loadQtTranslations(QApplication& app)
{
    installTranslation(app, QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// The interface's English texts: one translation per interface library,
// built from resources/i18n/*.ts into the program's resources.
void loadEnglishTranslations(QApplication& app)
{
    initTranslationResources();
    const QDir folder(QStringLiteral(":/i18n"));
    for (const QString& file : folder.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        installTranslation(app, file, folder.path());
}

}  // namespace

void configureApplication(QApplication& app)
{
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationName(QStringLiteral("Dravik"));
    QApplication::setApplicationVersion(QStringLiteral(DRAVIK_VERSION));
    // The installed desktop entry's name: lets the desktop match the windows
    // with the entry (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.morvane.Dravik"));
    const std::string home = platform::environment("DRAVIK_HOME");
    if (!home.empty()) {
        QSettings::setDefaultFormat(QSettings::NativeFormat);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(home));
    }
    QFont font = QApplication::font();
    QStringList families{font.family(), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
    font.setFamilies(families);
    app.setFont(font);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/dravik.png")));
    if (applyStartupLanguage(globalSettings().language) == UiLanguage::Chinese)
        loadQtTranslations(app);
    else
        loadEnglishTranslations(app);
}
