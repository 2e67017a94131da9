// The access keys of every menu in the English interface: each leads to one
// entry, with the recent files and the Window menu at their tenth entry.

// own
#include "app/dravikapp.h"
#include "app/frame/mainframe.h"
#include "tests/gui/guitestsupport.h"

// standard
#include <memory>

class EnglishKeysTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;

private slots:
    void init() { m_app = startTestProgram("/dravik-test-english-keys-none"); }
    void cleanup() { m_app.reset(); }

    void everyMenusAccessKeysAreUnique()
    {
        for (int i = 1; i <= 10; ++i)
            openOrFail(*m_app, writeFile(m_dir.filePath(QStringLiteral("file%1.bin").arg(i)), "0123"));
        const QStringList shared = sharedAccessKeys(m_app->mainFrame());
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1Char('\n'))));
    }
};

DRAVIK_GUI_TEST_MAIN_ENGLISH(EnglishKeysTest)
#include "tst_english_keys.moc"
