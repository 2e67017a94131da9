// own
#include "app/startup.h"
#include "platform/filesystem.h"

// Qt
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QSettings>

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
}
