// own
#include "app/startup.h"
#include "platform/filesystem.h"

// Qt
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

// Qt's own texts (the standard buttons of message boxes, the file choosers)
// in the interface's language, whatever the desktop's locale. Without the
// translation files Qt keeps its English texts.
void loadQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void configureApplication(QApplication& app)
{
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationName(QStringLiteral("Dravik"));
    QApplication::setApplicationVersion(QStringLiteral(DRAVIK_VERSION));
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
    loadQtTranslations(app);
}
