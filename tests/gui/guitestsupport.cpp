// own
#include "tests/gui/guitestsupport.h"
#include "app/startup.h"
#include "app/frame/commandset.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "resources/textformat.h"
#include "settings/globalsettings.h"

// Qt
#include <QAction>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QSettings>

// standard
#include <cstdlib>

namespace {

QTemporaryDir* g_home = nullptr;

// A text formatted with arguments that do not fit its conversions ends the
// test program at once (from any thread), naming the running test function.
void failOnFormatMismatch(const std::string& format, const std::string& problem)
{
    qFatal("format mismatch: %s in \"%s\"", problem.c_str(), format.c_str());
}

}  // namespace

QByteArray documentBytes(HexEditModel& model)
{
    QByteArray bytes(int(model.size()), '\0');
    if (model.size() > 0 && !model.readRange(reinterpret_cast<uint8_t*>(bytes.data()), model.size(), 0))
        qFatal("cannot read the document");
    return bytes;
}

QAction* menuEntry(CMainFrame* frame, const QString& menuName, int id)
{
    QMenu* menu = frame->menu(menuName);
    if (menu == nullptr)
        qFatal("no menu %s", qPrintable(menuName));
    frame->commands()->updateStates();
    const QString name = QStringLiteral("cmd%1").arg(id);
    for (QAction* action : menu->actions())
        if (action->objectName() == name)
            return action;
    qFatal("no entry %d in the menu %s", id, qPrintable(menuName));
    return nullptr;
}

ModalDriver::ModalDriver(std::function<void(QDialog*)> action) : m_action(std::move(action))
{
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        m_timer.stop();
        ++opened;
        m_action(dialog);
        if (dialog->isVisible()) {
            leftOpen = true;
            dialog->reject();
        }
    });
    m_timer.start();
}

int ScriptedMessages::show(const std::string& title, const std::string& text, unsigned flags)
{
    shown.push_back({title, text, flags});
    if (!m_answers.empty()) {
        int result = m_answers.front();
        m_answers.pop_front();
        return result;
    }
    switch (flags & 0xF) {
    case MsgOkCancel:
    case MsgYesNoCancel: return MsgResultCancel;
    case MsgYesNo: return MsgResultNo;
    default: return MsgResultOk;
    }
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

CChildFrame* openOrFail(CDravikApp& app, const QString& path)
{
    CChildFrame* child = app.openDocumentFile(path);
    if (child == nullptr)
        qFatal("cannot open %s", qPrintable(path));
    return child;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString testHome() { return g_home ? g_home->path() : QString(); }

void resetStoredSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    QFile::remove(QDir(testHome()).filePath(QStringLiteral("global.ini")));
}

std::unique_ptr<CDravikApp> startTestProgram(const char* handOverBlock)
{
    resetStoredSettings();
    globalSettings() = GlobalSettings();
    globalSettings().showNoPageAtStart = 1;
    CDravikApp::Options options;
    options.listen = false;
    options.handOverBlock = handOverBlock;
    auto app = std::make_unique<CDravikApp>(options);
    if (!app->initInstance())
        qFatal("start-up failed");
    return app;
}

int runGuiTest(int argc, char** argv, QObject* test)
{
    setFormatMismatchHandler(&failOnFormatMismatch);
    QTemporaryDir home;
    g_home = &home;
    setenv("DRAVIK_HOME", qPrintable(home.path()), 1);
    // OK in the settings dialog writes the context-menu files into the
    // user's data and config folders; a test's go to its own.
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    globalCfg();
    QApplication app(argc, argv);
    configureApplication(app);
    int result = QTest::qExec(test, argc, argv);
    g_home = nullptr;
    return result;
}
