#pragma once
// Shared pieces of the interface tests: scripted answers for ShowMessage and
// the file choosers, and a main() that points DRAVIK_HOME (global.ini and the
// Qt settings) at a fresh temporary folder before anything reads it and makes
// a format mismatch (textformat.h) end the test program with a failure.

// own
#include "app/dravikapp.h"
#include "widgets/filechooser.h"
#include "settings/showmessage.h"
#include "resources/uilanguage.h"

// Qt
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// standard
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answers each box with the next scripted result (Cancel/No-safe default
// when the script runs out) and records what was shown.
class ScriptedMessages : public MessageSink {
public:
    ScriptedMessages() { setMessageSink(this); }
    ~ScriptedMessages() override { setMessageSink(nullptr); }

    void answer(int result) { m_answers.push_back(result); }
    int show(const std::string& title, const std::string& text, unsigned flags) override;

    struct Shown {
        std::string title;
        std::string text;
        unsigned flags;
    };
    std::vector<Shown> shown;

private:
    std::deque<int> m_answers;
};

// Returns the scripted names in order; an empty name (or none left) cancels.
class ScriptedFiles : public FileChooser {
public:
    ScriptedFiles() { setFileChooser(this); }
    ~ScriptedFiles() override { setFileChooser(nullptr); }

    void answer(const QString& name) { m_answers << name; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return next(); }
    QString saveFileName(QWidget*, const QString&, const QString& proposed, const QString&) override
    {
        proposals << proposed;
        return next();
    }
    QString folderName(QWidget*, const QString&, const QString&) override { return next(); }

    QStringList proposals;

private:
    QString next() { return m_answers.isEmpty() ? QString() : m_answers.takeFirst(); }
    QStringList m_answers;
};

// Writes bytes to a file; returns its path.
QString writeFile(const QString& path, const QByteArray& bytes);
// Opens path as a document of app; a test cannot go on without it.
CChildFrame* openOrFail(CDravikApp& app, const QString& path);
QByteArray readFile(const QString& path);

// The folder DRAVIK_HOME points at for this test program.
QString testHome();
// Removes the Qt settings (recent files, layouts) and global.ini between tests.
void resetStoredSettings();

// A started program for one test: stored settings removed, default settings
// with no page at start, no hand-over listener (handOverBlock: a block name
// nobody writes). Start-up failure ends the test program.
std::unique_ptr<CDravikApp> startTestProgram(const char* handOverBlock);

// Runs the test object in a temporary home, the interface in the given
// language whatever the environment's locale (the language setting is set
// before start-up reads it).
int runGuiTest(int argc, char** argv, QObject* test, UiLanguage language = UiLanguage::Chinese);

// Acts on the next modal dialog that opens while this object lives (the
// nested event loop of exec() runs its timer). A dialog the action left open
// is rejected, so a failed check never leaves the test waiting.
class CMainFrame;
class HexEditModel;
class QAction;
class QMenu;

// The document's bytes as the model reads them (edits applied); a read that
// fails ends the test program.
QByteArray documentBytes(HexEditModel& model);

// The entry of command id among the direct entries of the frame's menu of
// that object name (the menu itself may be a sub-menu at any depth), its
// state brought up to date as when the menu opens; a missing menu or entry
// ends the test program.
QAction* menuEntry(CMainFrame* frame, const QString& menuName, int id);

class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QDialog*)> action);
    int opened = 0;
    bool leftOpen = false;

private:
    std::function<void(QDialog*)> m_action;
    QTimer m_timer;
};

// The interface texts of a window that are still Chinese or empty, each as
// "where: text", for the English interface's tests: window titles, labels,
// buttons, group boxes, check and radio boxes, tab texts, list items of
// non-editable lists, column headers, tool tips, and the entries of the
// window's menus and tool bars (sub-menus included). User data is not an
// interface text and is not looked at: editable fields and lists, the rows
// of tables and trees, the hex view. The language list keeps "中文".
QStringList chineseOrEmptyTexts(QWidget* root);
// The same for one menu and its sub-menus.
QStringList chineseOrEmptyTexts(QMenu* menu);
bool containsChinese(const QString& text);
// The visible labels, buttons and check boxes of a window that are narrower
// than their text needs (their whole text is not shown), each as
// "object name (width < needed): text".
QStringList clippedTexts(QWidget* root);

// The access keys two or more visible entries of one menu share, each as
// "menu: key: entry, entry", over every menu that is a child of root at any
// depth (each is filled first, as when it opens).
QStringList sharedAccessKeys(QWidget* root);

// The control of a dialog by its id (object name "id<N>"); a missing control
// or one of another kind ends the test program.
template <typename T>
T* control(QWidget* dialog, int id)
{
    T* widget = dialog->findChild<T*>(QStringLiteral("id%1").arg(id));
    if (widget == nullptr)
        qFatal("no control id%d of the expected kind", id);
    return widget;
}

#define DRAVIK_GUI_TEST_MAIN(TestClass)          \
    int main(int argc, char** argv)              \
    {                                            \
        TestClass test;                          \
        return runGuiTest(argc, argv, &test);    \
    }

// The same with the interface in English.
#define DRAVIK_GUI_TEST_MAIN_ENGLISH(TestClass)                         \
    int main(int argc, char** argv)                                     \
    {                                                                   \
        TestClass test;                                                 \
        return runGuiTest(argc, argv, &test, UiLanguage::English);      \
    }
