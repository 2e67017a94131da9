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
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QSettings>

// standard
#include <cstdlib>

namespace {

// Points at the temporary folder that runGuiTest keeps on its own stack while the tests run; it is
// null before and after, and testHome() then returns an empty path.
QTemporaryDir* g_home = nullptr;

// A text formatted with arguments that do not fit its conversions ends the
// test program at once (from any thread), naming the running test function.
void failOnFormatMismatch(const std::string& format, const std::string& problem)
{
    // qFatal does not return, so a mismatch found in any test function stops the whole program
    // rather than failing one check.
    qFatal("format mismatch: %s in \"%s\"", problem.c_str(), format.c_str());
}

}  // namespace

QByteArray documentBytes(HexEditModel& model)
{
    QByteArray bytes(int(model.size()), '\0');
    // The size check skips readRange for an empty document, so an empty model gives an empty array
    // without a read.
    if (model.size() > 0 && !model.readRange(reinterpret_cast<uint8_t*>(bytes.data()), model.size(), 0))
        qFatal("cannot read the document");
    return bytes;
}

QAction* menuEntry(CMainFrame* frame, const QString& menuName, int id)
{
    QMenu* menu = frame->menu(menuName);
    if (menu == nullptr)
        qFatal("no menu %s", qPrintable(menuName));
    // States are refreshed before the lookup so that isEnabled() and isChecked() on the returned
    // entry match what the user would see on opening the menu.
    frame->commands()->updateStates();
    // Entries are matched by object name alone, e.g. id 57 gives "cmd57"; only the menu's direct
    // actions are searched, not its sub-menus.
    const QString name = QStringLiteral("cmd%1").arg(id);
    for (QAction* action : menu->actions())
        if (action->objectName() == name)
            return action;
    qFatal("no entry %d in the menu %s", id, qPrintable(menuName));
    // Never reached after qFatal; the return only completes the function.
    return nullptr;
}

ModalDriver::ModalDriver(std::function<void(QDialog*)> action) : m_action(std::move(action))
{
    // A zero interval fires on every pass of any event loop, including the nested loop of a
    // dialog's exec(), so the dialog is caught once it is the active modal widget.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // The timer stops before the action runs and is never restarted, so opened ends at 0 or 1
        // and a dialog the action opens itself is not driven again.
        m_timer.stop();
        ++opened;
        m_action(dialog);
        // A dialog still shown after the action is rejected so that exec() returns; leftOpen
        // records that the action did not close it.
        if (dialog->isVisible()) {
            leftOpen = true;
            dialog->reject();
        }
    });
    m_timer.start();
}

int ScriptedMessages::show(const std::string& title, const std::string& text, unsigned flags)
{
    // Every call is recorded, whether it is answered from the script or by default.
    shown.push_back({title, text, flags});
    if (!m_answers.empty()) {
        int result = m_answers.front();
        m_answers.pop_front();
        return result;
    }
    // With no scripted answer left, the low four bits of flags choose the default: OK/Cancel and
    // Yes/No/Cancel give Cancel, Yes/No gives No, any other set gives OK. For example, MsgYesNo
    // with an empty script returns MsgResultNo.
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
    // A failed open or a short write ends the program; the path is returned so the call can be
    // passed straight to openOrFail.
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
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString testHome() { return g_home ? g_home->path() : QString(); }

void resetStoredSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    // global.ini is removed separately because QSettings::clear() covers only the Qt settings
    // store.
    QFile::remove(QDir(testHome()).filePath(QStringLiteral("global.ini")));
}

std::unique_ptr<CDravikApp> startTestProgram(const char* handOverBlock)
{
    // Stored settings are wiped before the in-memory settings are reset to defaults, so nothing
    // from an earlier test reaches the new program.
    resetStoredSettings();
    globalSettings() = GlobalSettings();
    globalSettings().showNoPageAtStart = 1;
    CDravikApp::Options options;
    // No hand-over listener is started for a test program.
    options.listen = false;
    options.handOverBlock = handOverBlock;
    auto app = std::make_unique<CDravikApp>(options);
    if (!app->initInstance())
        qFatal("start-up failed");
    return app;
}

int runGuiTest(int argc, char** argv, QObject* test, UiLanguage language)
{
    setFormatMismatchHandler(&failOnFormatMismatch);
    QTemporaryDir home;
    g_home = &home;
    // The environment is set before globalCfg() is first built, so the configuration and the
    // settings file are looked for in the temporary folder.
    setenv("DRAVIK_HOME", qPrintable(home.path()), 1);
    // OK in the settings dialog writes the context-menu files into the
    // user's data and config folders; a test's go to its own.
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    globalCfg();
    // The language is set after globalCfg() exists and before QApplication and
    // configureApplication run.
    globalSettings().language = language == UiLanguage::English ? LanguageEnglish : LanguageChinese;
    QApplication app(argc, argv);
    configureApplication(app);
    // The layouts must also fit a larger interface font: the English tests
    // run a second time with DRAVIK_TEST_FONT_GROWTH points more.
    if (const int growth = qEnvironmentVariableIntValue("DRAVIK_TEST_FONT_GROWTH"); growth > 0) {
        QFont font = QApplication::font();
        // An unset, zero or non-numeric variable leaves the font alone; a 9-point font with growth
        // 2 becomes 11 points.
        font.setPointSizeF(font.pointSizeF() + growth);
        QApplication::setFont(font);
    }
    int result = QTest::qExec(test, argc, argv);
    // Cleared before home is destroyed, so testHome() never names a removed folder.
    g_home = nullptr;
    return result;
}

bool containsChinese(const QString& text)
{
    for (const QChar c : text) {
        // Each UTF-16 unit is tested alone, so characters outside the Basic Multilingual Plane are
        // never matched.
        const char16_t u = c.unicode();
        // CJK ideographs, their punctuation, full-width forms.
        if ((u >= 0x3000 && u <= 0x303f) || (u >= 0x3400 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

namespace {

QString whereOf(const QObject* object)
{
    QStringList path;
    for (const QObject* o = object; o != nullptr; o = o->parent())
        path.prepend(QStringLiteral("%1(%2)").arg(QString::fromLatin1(o->metaObject()->className()), o->objectName()));
    return path.join(QLatin1Char('/'));
}

void checkText(QStringList& found, const QObject* where, const QString& what, const QString& text, bool mayBeEmpty)
{
    // Emptiness is judged with every '&' removed and the text trimmed, so "&" or "  " counts as
    // empty; the Chinese check and the report use the raw text.
    const QString shown = QString(text).remove(QLatin1Char('&')).trimmed();
    if (containsChinese(text) || (!mayBeEmpty && shown.isEmpty()))
        found << QStringLiteral("%1 %2: \"%3\"").arg(whereOf(where), what, text);
}

void checkActions(QStringList& found, const QObject* owner, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        // An entry's text may be empty only when it has an icon; its tips may always be empty.
        checkText(found, owner, QStringLiteral("action"), action->text(), !action->icon().isNull());
        checkText(found, owner, QStringLiteral("action tip"), action->toolTip(), true);
        checkText(found, owner, QStringLiteral("action status tip"), action->statusTip(), true);
        if (action->menu() != nullptr)
            found << chineseOrEmptyTexts(action->menu());
    }
}

void checkHeader(QStringList& found, const QObject* owner, QAbstractItemModel* model, int count)
{
    if (model == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        checkText(found, owner, QStringLiteral("column %1").arg(i),
                  model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), true);
}

void checkWidget(QStringList& found, QWidget* widget)
{
    // A combo box's drop-down is a window whose title nobody sees.
    const bool titled = widget->isWindow() && widget->windowType() != Qt::Popup;
    // Non-popup windows must have a title; a docked dock widget is checked but may have an empty
    // title, while a floating one, being a window, must have one.
    if (titled || qobject_cast<QDockWidget*>(widget) != nullptr)
        checkText(found, widget, QStringLiteral("title"), widget->windowTitle(), !titled);
    checkText(found, widget, QStringLiteral("tip"), widget->toolTip(), true);
    // The else-if chain checks each widget as at most one kind, with labels tested first.
    if (auto* label = qobject_cast<QLabel*>(widget))
        checkText(found, widget, QStringLiteral("label"), label->text(), true);
    // A table's corner button (select all) has no text in any language.
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        checkText(found, widget, QStringLiteral("button"), button->text(), !button->icon().isNull()
                  || qobject_cast<QToolButton*>(widget) != nullptr || widget->inherits("QTableCornerButton"));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        checkText(found, widget, QStringLiteral("group"), group->title(), true);
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Editable combo boxes hold user data and are skipped; the item "中文" is allowed in the
        // language list.
        if (!combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i) != QStringLiteral("中文"))
                    checkText(found, widget, QStringLiteral("item %1").arg(i), combo->itemText(i), true);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            checkText(found, widget, QStringLiteral("tab %1").arg(i), tabs->tabText(i), true);
    } else if (auto* tree = qobject_cast<QTreeView*>(widget)) {
        if (!tree->isHeaderHidden() && tree->header() != nullptr)
            checkHeader(found, widget, tree->model(), tree->header()->count());
    } else if (auto* table = qobject_cast<QTableView*>(widget)) {
        checkHeader(found, widget, table->model(), table->horizontalHeader()->count());
    }
    // A menu's entries are left to the menu checks so they are not reported twice.
    if (qobject_cast<QMenu*>(widget) == nullptr)
        checkActions(found, widget, widget->actions());
}

}  // namespace

QStringList chineseOrEmptyTexts(QMenu* menu)
{
    QStringList found;
    checkText(found, menu, QStringLiteral("menu title"), menu->title(), false);
    checkActions(found, menu, menu->actions());
    return found;
}

namespace {

// A menu met as a window's child rather than as an entry's sub-menu: a popup
// shown on its own needs no title.
QStringList popupTexts(QMenu* menu)
{
    QStringList found;
    checkText(found, menu, QStringLiteral("menu title"), menu->title(), true);
    checkActions(found, menu, menu->actions());
    return found;
}

}  // namespace

QStringList chineseOrEmptyTexts(QWidget* root)
{
    QStringList found;
    checkWidget(found, root);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        // Qt's own helpers (the menu bar's overflow button and its menu).
        const auto qtOwn = [](const QObject* o) { return o->objectName().startsWith(QLatin1String("qt_")); };
        // Qt's helper objects are skipped by the "qt_" name prefix, both themselves and their
        // direct children.
        if (qtOwn(child) || qtOwn(child->parent()))
            continue;
        if (auto* menu = qobject_cast<QMenu*>(child))
            found << popupTexts(menu);
        else
            checkWidget(found, child);
    }
    // A sub-menu is reached both as an entry's menu and as a child QMenu, with the same path in
    // each line, so identical lines are merged.
    found.removeDuplicates();
    return found;
}

QStringList clippedTexts(QWidget* root)
{
    QStringList found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Hidden widgets are skipped, so the window must be shown and laid out first.
        if (!widget->isVisible())
            continue;
        QString text;
        int needed = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            needed = widget->minimumSizeHint().width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            // A push button's hint keeps a minimum width for short texts (a
            // narrow "..." button is not clipped): measure its text instead.
            if (qobject_cast<QPushButton*>(widget) != nullptr || qobject_cast<QToolButton*>(widget) != nullptr)
                needed = button->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')))
                    + (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + 4;
            else
                needed = widget->minimumSizeHint().width();
        } else {
            continue;
        }
        // Only widgets narrower than the needed width are reported; wider ones pass.
        if (widget->width() < needed)
            found << QStringLiteral("%1 (%2 < %3): \"%4\"").arg(whereOf(widget)).arg(widget->width()).arg(needed).arg(text);
    }
    return found;
}

QStringList sharedAccessKeys(QWidget* root)
{
    QStringList found;
    // findChildren searches every depth, so sub-menus and context menus owned by root are
    // included.
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        if (menu->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Menus filled as they open (recent sets, windows) are filled now.
        emit menu->aboutToShow();
        QMap<QString, QStringList> byKey;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            // The text before a tab; "&&" is a plain ampersand.
            const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            // "&Open\tCtrl+O" is cut to "&Open", giving Alt+O; texts with no access key give an
            // empty sequence and are skipped.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (!key.isEmpty())
                byKey[key.toString()] << text;
        }
        for (auto it = byKey.constBegin(); it != byKey.constEnd(); ++it) {
            // Only keys shared by two or more visible entries of the same menu are reported.
            if (it.value().size() > 1)
                found << QStringLiteral("%1 (%2): %3: %4")
                             .arg(menu->objectName(), menu->title(), it.key(), it.value().join(QStringLiteral(", ")));
        }
        // aboutToHide is sent to match aboutToShow, so handlers that tidy up on hiding run as they
        // do for a real menu.
        emit menu->aboutToHide();
    }
    return found;
}
