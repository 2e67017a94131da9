// The desktop tools with the interface in English, as a user reaches them:
// File > Properties falling back to the program's own dialog (no file manager
// on the session bus), every text of it English and none clipped; the
// Tools > Calculator and Notepad messages and the new text file's name;
// Help > Contents opening the English manual's first page; and the
// context-menu setting writing the file managers' scripts under English
// names, removing those a Chinese registration left.

// own
#include "app/dravikapp.h"
#include "resources/commandids.h"
#include "app/frame/mainframe.h"
#include "desktop/shellmenu.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QTemporaryDir>
#include <QUrl>

// standard
#include <memory>

namespace {

// Stands in for the desktop's handler of file:// URLs: records what the
// program asks to open instead of starting a browser.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

// The manual beside the test program, where Help > Contents looks first: a
// first page for each language, removed again at the end.
class ManualBesideTheProgram {
public:
    ManualBesideTheProgram() : m_folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")))
    {
        if (QFileInfo::exists(m_folder))
            qFatal("%s is in the way", qPrintable(m_folder));
        for (const char* language : {"zh", "en"}) {
            QDir().mkpath(m_folder + QLatin1Char('/') + QLatin1String(language));
            writeFile(page(language), "<html></html>");
        }
    }
    ~ManualBesideTheProgram() { QDir(m_folder).removeRecursively(); }

    QString page(const char* language) const
    {
        return m_folder + QLatin1Char('/') + QLatin1String(language) + QStringLiteral("/index.html");
    }

private:
    QString m_folder;
};

// Sets an environment variable for one test and puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

class EnglishDesktopTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_files;
    std::unique_ptr<CDravikApp> m_app;

    CMainFrame* frame() const { return m_app->mainFrame(); }

private slots:
    void init() { m_app = startTestProgram("/dravik-test-english-desktop-none"); }
    void cleanup() { m_app.reset(); }

    void thePropertiesDialogIsEnglishAndNothingIsClipped()
    {
        const QString path = writeFile(m_files.filePath(QStringLiteral("facts.bin")), QByteArray(1234, 'x'));
        openOrFail(*m_app, path);
        QStringList chinese, clipped;
        QString title, size;
        ModalDriver driver([&](QDialog* dialog) {
            title = dialog->windowTitle();
            size = dialog->findChild<QLineEdit*>(QStringLiteral("propertiesSize"))->text();
            chinese = chineseOrEmptyTexts(dialog);
            QVERIFY(dialog->width() >= dialog->sizeHint().width());
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (label->width() < label->sizeHint().width())
                    clipped << label->text();
            QPushButton* ok = control<QPushButton>(dialog, 1);
            if (ok->width() < ok->sizeHint().width())
                clipped << ok->text();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        menuEntry(frame(), QStringLiteral("menu129File"), cmd::Properties)->trigger();
        QTRY_COMPARE(driver.opened, 1);
        QVERIFY(!driver.leftOpen);
        QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        QCOMPARE(title, QStringLiteral("Properties"));
        QCOMPARE(size, QStringLiteral("1,234 bytes (1.21 KB)"));
    }

    void theToolsTellTheUserInEnglish()
    {
        QTemporaryDir bin;
        EnvironmentValue path("PATH", bin.path().toUtf8());
        EnvironmentValue visual("VISUAL", "");
        ScriptedMessages messages;
        menuEntry(frame(), QStringLiteral("menu128Tools"), cmd::Calculator)->trigger();
        menuEntry(frame(), QStringLiteral("menu128Tools"), cmd::Notepad)->trigger();
        QCOMPARE(int(messages.shown.size()), 2);
        QCOMPARE(QString::fromStdString(messages.shown[0].text),
                 QStringLiteral("No calculator program found (gnome-calculator, kcalc, galculator, qalculate-gtk, "
                                "xcalc)."));
        QCOMPARE(QString::fromStdString(messages.shown[1].text),
                 QStringLiteral("No text editor found: xdg-open is not on the PATH, and the environment variable "
                                "VISUAL is not set."));
    }

    void theNotepadsNewFileHasAnEnglishName()
    {
        QTemporaryDir bin;
        EnvironmentValue path("PATH", bin.path().toUtf8());
        writeFile(bin.filePath(QStringLiteral("xdg-open")), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(bin.filePath(QStringLiteral("xdg-open")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir notes(QDir(testHome()).filePath(QStringLiteral("notes")));
        ScriptedMessages messages;
        menuEntry(frame(), QStringLiteral("menu128Tools"), cmd::Notepad)->trigger();
        QVERIFY(messages.shown.empty());
        QVERIFY(notes.exists(QStringLiteral("New Text Document.txt")));
        QDir(notes).removeRecursively();
    }

    void helpContentsOpensTheEnglishManual()
    {
        OpenedUrls opened;
        QAction* contents = menuEntry(frame(), QStringLiteral("menu128Help"), cmd::HelpContents);
        {
            // No manual at all: the user is told which page was looked for.
            ScriptedMessages messages;
            contents->trigger();
            QCOMPARE(int(messages.shown.size()), 1);
            const QString text = QString::fromStdString(messages.shown.front().text);
            QVERIFY2(text.startsWith(QStringLiteral("Cannot open the help file \"")), qPrintable(text));
            QVERIFY2(text.endsWith(QStringLiteral("/help/en/index.html\".")), qPrintable(text));
            QVERIFY(opened.urls.isEmpty());
        }
        const ManualBesideTheProgram manual;
        // Two pages, linked: the manual is read in the program's own window,
        // whether or not the desktop has a web browser.
        const QString first = manual.page("en");
        const QString second = QFileInfo(first).dir().filePath(QStringLiteral("find.html"));
        writeFile(first, "<html><body><p>Contents</p><p><a href=\"find.html\">Finding bytes</a></p></body></html>");
        writeFile(second, "<html><body><p>Find and replace.</p><p>Find next repeats the find.</p></body></html>");
        ScriptedMessages messages;
        contents->trigger();
        QVERIFY(messages.shown.empty());
        QVERIFY(opened.urls.isEmpty());
        auto* window = frame()->findChild<QWidget*>(QStringLiteral("helpWindow"));
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        QCOMPARE(browser->source(), QUrl::fromLocalFile(first));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Finding bytes")));
        auto* back = window->findChild<QToolButton*>(QStringLiteral("helpBack"));
        QVERIFY(!back->isEnabled());

        // The link, reached with Tab and followed with Enter as in a reader.
        browser->setFocus();
        QTest::keyClick(browser, Qt::Key_Tab);
        QTest::keyClick(browser, Qt::Key_Return);
        QCOMPARE(browser->source(), QUrl::fromLocalFile(second));
        QVERIFY(back->isEnabled());
        QVERIFY(opened.urls.isEmpty());

        // The search field finds text in the page shown, Enter after Enter.
        auto* search = window->findChild<QLineEdit*>(QStringLiteral("helpSearch"));
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("find"));
        QTest::keyClick(search, Qt::Key_Return);
        const int firstMatch = browser->textCursor().selectionStart();
        QCOMPARE(browser->textCursor().selectedText().toLower(), QStringLiteral("find"));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(browser->textCursor().selectionStart() > firstMatch);

        // The page goes to the desktop's browser only when asked.
        window->findChild<QToolButton*>(QStringLiteral("helpOpenInBrowser"))->click();
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(second)});
        back->click();
        QCOMPARE(browser->source(), QUrl::fromLocalFile(first));
        QVERIFY(messages.shown.empty());
        window->close();
    }

    void theContextMenusScriptsAreNamedInEnglish()
    {
        const QDir data(QDir(testHome()).filePath(QStringLiteral("data/nautilus/scripts")));
        const QDir config(QDir(testHome()).filePath(QStringLiteral("config/caja/scripts")));
        // Registered earlier, while the interface spoke Chinese.
        const std::string helper = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dravik-open"))
                                       .toStdString();
        desktop::registerShellMenu(true, helper, desktop::ShellMenuPlaces::current(), UiLanguage::Chinese);
        QVERIFY(data.exists(QStringLiteral("用 Dravik 打开")));
        auto setContextMenu = [this](bool on) {
            ModalDriver driver([on](QDialog* dialog) {
                QCheckBox* box = control<QCheckBox>(dialog, 1135);
                if (box->isChecked() != on)
                    box->click();
                QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
            });
            menuEntry(frame(), QStringLiteral("menu128Options"), cmd::Settings)->trigger();
            return driver.opened == 1 && !driver.leftOpen;
        };
        QVERIFY(setContextMenu(true));
        const QStringList english{QStringLiteral("Compare with Dravik"), QStringLiteral("Open with Dravik")};
        QCOMPARE(data.entryList(QDir::Files, QDir::Name), english);
        QCOMPARE(config.entryList(QDir::Files, QDir::Name), english);
        QVERIFY(setContextMenu(false));
        QVERIFY(data.entryList(QDir::Files).isEmpty());
        QVERIFY(config.entryList(QDir::Files).isEmpty());
    }
};

int main(int argc, char** argv)
{
    // No session bus: the file manager never answers, the program's own
    // properties dialog steps in.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dravik-test-bus");
    EnglishDesktopTest test;
    return runGuiTest(argc, argv, &test, UiLanguage::English);
}

#include "tst_english_desktop.moc"
