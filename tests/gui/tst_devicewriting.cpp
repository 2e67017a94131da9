// Writing to devices and read-only documents as a user meets them, over loop
// devices this test attaches and detaches itself (root only; skipped with
// the reason elsewhere). A loop device opened with File > Open or with
// 磁盘 > 打开 is read-only: a typed byte is refused with the program's
// read-only message and Ctrl+S writes nothing. 编辑 > 允许写入 (or the
// status bar's toggle) asks first, naming the device; saving then asks once
// more with the device and the number of sectors, and No writes nothing. A
// file opened with File > Open Read-Only, or named after --read-only, refuses
// edits the same way until writing is allowed. The device's bytes are
// checked through the image file behind it. The documents overwrite (the
// insert key's state is off), as a device takes no change of length.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "disk/drivelist.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "tests/disk/support/diskimage.h"
#include "tests/disk/support/loopdevice.h"
#include "tests/gui/guitestsupport.h"
#include "tests/disk/support/mountguard.h"
#include "tests/gui/loopdrives.h"

// Qt
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

// standard
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSectorSize = 512;

}  // namespace

class DeviceWritingTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<ScriptedFiles> m_files;
    loopdrives::LoopImages m_loops{m_dir, kSectorSize};
    std::string m_loopUnavailable;  // why loop devices cannot be used here

    CMainFrame* frame() const { return m_app->mainFrame(); }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }
    static HexEditCtrl* view(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

    QString imagePath(const char* name) const { return m_loops.imagePath(name); }

    // The device tests need root and loop devices; the others run anywhere.
#define REQUIRE_LOOP_DEVICES()                        \
    if (!m_loopUnavailable.empty())                   \
        QSKIP(m_loopUnavailable.c_str())

    const disktest::LoopDevice& attach(const char* name, uint8_t tag, int64_t sectors)
    {
        return m_loops.attach(name, tag, sectors);
    }

    void makeActive()
    {
        frame()->show();
        frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(frame()))
            qFatal("the main window did not become active");
    }

    QString fileMenu() const
    {
        return m_app->activeDocument() ? QStringLiteral("menu129File") : QStringLiteral("menu128File");
    }

    // File > Open (or Open Read-Only) of path through the file chooser.
    CChildFrame* openThroughMenu(const QString& path, int command)
    {
        m_files->answer(path);
        menuEntry(frame(), fileMenu(), command)->trigger();
        CChildFrame* child = m_app->activeDocument();
        if (child == nullptr || child->document()->pathName() != path)
            qFatal("%s did not open", qPrintable(path));
        makeActive();
        view(child)->setFocus();
        return child;
    }

    // 磁盘 > 打开 with the device's entry chosen and OK.
    CChildFrame* openDrive(const disktest::LoopDevice& device)
    {
        ModalDriver driver([&](QDialog* dialog) { loopdrives::pickDrive(dialog, device.path(), false); });
        const QString menu = m_app->activeDocument() ? QStringLiteral("menu129Disk") : QStringLiteral("menu128Disk");
        menuEntry(frame(), menu, cmd::OpenDrive)->trigger();
        CChildFrame* child = m_app->activeDocument();
        if (driver.opened != 1 || child == nullptr || !model(child).isDisk())
            qFatal("the open-drive dialog did not open %s", device.path().c_str());
        makeActive();
        view(child)->setFocus();
        return child;
    }

    QAction* allowWriting() const { return menuEntry(frame(), QStringLiteral("menu129Edit"), cmd::AllowWriting); }
    QToolButton* statusToggle() const
    {
        auto* toggle = frame()->statusBar()->findChild<QToolButton*>(QStringLiteral("writingToggle"));
        if (toggle == nullptr)
            qFatal("no writing toggle in the status bar");
        return toggle;
    }

    void save() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }

    bool lastShown(const std::string& text) const
    {
        return !m_messages->shown.empty() && m_messages->shown.back().text == text;
    }
    static std::string readOnlyMessage() { return loadString(msg::CompareModeReadOnly); }
    static std::string allowQuestion(const std::string& device)
    {
        return formatStringId(msg::AllowDeviceWritingQuestion, device.c_str());
    }
    static std::string writeQuestion(int64_t sectors, const std::string& device)
    {
        return formatStringId(msg::WriteSectorsToDeviceQuestion, sectors, device.c_str());
    }

    static QByteArray sector(const disktest::LoopDevice& device, int64_t index)
    {
        const std::vector<uint8_t> bytes = disktest::readSectors(device.path(), index, 1, kSectorSize);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    }
    static QByteArray pattern(uint8_t tag, int64_t index)
    {
        const std::vector<uint8_t> bytes = disktest::sectorPattern(tag, index, kSectorSize);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    }

private slots:
    void initTestCase() { m_loopUnavailable = disktest::LoopDevice::unavailableReason(); }
    void init()
    {
        setInsertMode(false);
        m_app = startTestProgram("/dravik-test-devicewriting-none");
        m_messages = std::make_unique<ScriptedMessages>();
        m_files = std::make_unique<ScriptedFiles>();
    }
    void cleanup()
    {
        m_files.reset();
        m_messages.reset();
        m_app.reset();
        m_loops.clear();
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
    }

    // The reported fault: open /dev/loopN, type a byte, Ctrl+S wrote the device at once.
    void aDeviceOpensReadOnly_data()
    {
        QTest::addColumn<bool>("asDrive");
        QTest::newRow("File > Open") << false;
        QTest::newRow("open drive") << true;
    }
    void aDeviceOpensReadOnly()
    {
        REQUIRE_LOOP_DEVICES();
        QFETCH(bool, asDrive);
        const disktest::LoopDevice& device = attach("readonly.img", 3, 16);
        CChildFrame* child = asDrive ? openDrive(device)
                                     : openThroughMenu(QString::fromStdString(device.path()), cmd::FileOpen);
        QVERIFY(model(child).readOnly());
        QTest::keyClicks(view(child), QStringLiteral("41"));
        QVERIFY(lastShown(readOnlyMessage()));
        QVERIFY(!child->document()->isModified());
        QTest::keyClick(view(child), Qt::Key_Delete);
        save();
        QCOMPARE(sector(device, 0), pattern(3, 0));
        QCOMPARE(model(child).size(), asDrive ? int64_t(kSectorSize) : int64_t(16 * kSectorSize));
        // Writing can be allowed for it, in the menu and in the status bar.
        QVERIFY(allowWriting()->isEnabled());
        QVERIFY(!allowWriting()->isChecked());
        QVERIFY(statusToggle()->isVisible());
    }

    // Allowing asks, naming the device; saving asks again with the device
    // and the sectors it writes; each No leaves the device as it was.
    void writingIsAllowedAndEachSaveAsked_data()
    {
        QTest::addColumn<bool>("asDrive");
        QTest::addColumn<bool>("throughStatusBar");
        QTest::newRow("File > Open, menu") << false << false;
        QTest::newRow("open drive, status bar") << true << true;
    }
    void writingIsAllowedAndEachSaveAsked()
    {
        REQUIRE_LOOP_DEVICES();
        QFETCH(bool, asDrive);
        QFETCH(bool, throughStatusBar);
        const disktest::LoopDevice& device = attach("allow.img", 5, 16);
        CChildFrame* child = asDrive ? openDrive(device)
                                     : openThroughMenu(QString::fromStdString(device.path()), cmd::FileOpen);
        auto allow = [&] {
            if (throughStatusBar)
                QTest::mouseClick(statusToggle(), Qt::LeftButton);
            else
                allowWriting()->trigger();
        };
        m_messages->answer(MsgResultNo);
        allow();
        QVERIFY(lastShown(allowQuestion(device.path())));
        QVERIFY(model(child).readOnly());

        m_messages->answer(MsgResultYes);
        allow();
        QVERIFY(!model(child).readOnly());
        QVERIFY(allowWriting()->isChecked());
        view(child)->setFocus();
        QTest::keyClicks(view(child), QStringLiteral("4142"));
        model(child).commitPending();
        QVERIFY(child->document()->isModified());

        const size_t asked = m_messages->shown.size();
        m_messages->answer(MsgResultNo);
        save();
        QCOMPARE(m_messages->shown.size(), asked + 1);
        QVERIFY(lastShown(writeQuestion(1, device.path())));
        QCOMPARE(sector(device, 0), pattern(5, 0));
        QVERIFY(child->document()->isModified());

        m_messages->answer(MsgResultYes);
        save();
        QVERIFY(lastShown(writeQuestion(1, device.path())));
        QByteArray expected = pattern(5, 0);
        expected[0] = '\x41';
        expected[1] = '\x42';
        QCOMPARE(sector(device, 0), expected);
        QCOMPARE(sector(device, 1), pattern(5, 1));
        QVERIFY(!child->document()->isModified());

        // Off again: edits are refused once more.
        allow();
        QVERIFY(model(child).readOnly());
        QTest::keyClicks(view(child), QStringLiteral("7"));
        QVERIFY(lastShown(readOnlyMessage()));
    }

    // Edits in two sectors of a device opened as a file: the question counts both.
    void theQuestionCountsTheSectorsWritten()
    {
        REQUIRE_LOOP_DEVICES();
        const disktest::LoopDevice& device = attach("count.img", 6, 16);
        CChildFrame* child = openThroughMenu(QString::fromStdString(device.path()), cmd::FileOpen);
        m_messages->answer(MsgResultYes);
        allowWriting()->trigger();
        HexEditModel& doc = model(child);
        for (int64_t at : {int64_t(10), int64_t(20), int64_t(3 * kSectorSize + 1)}) {
            doc.clickAt(at);
            QTest::keyClicks(view(child), QStringLiteral("00"));
            doc.commitPending();
        }
        m_messages->answer(MsgResultYes);
        save();
        QVERIFY(lastShown(writeQuestion(2, device.path())));
        // The device now holds what the document shows, and nothing else moved.
        const std::vector<uint8_t> written = disktest::readSectors(device.path(), 0, 16, kSectorSize);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.data()), int(written.size())), documentBytes(doc));
        QCOMPARE(sector(device, 2), pattern(6, 2));
    }

    // A mounted partition (and its whole disk) gets the stronger question,
    // naming where it is mounted; No leaves it read-only. Mounted read-only
    // on a folder of this test, over an image of this test.
    void allowingWritesOnAMountedDeviceWarnsFirst()
    {
        REQUIRE_LOOP_DEVICES();
        const std::string image = imagePath("mounted.img").toStdString();
        std::string reason;
        if (!disktest::writePartitionedImage(image, reason))
            QSKIP(reason.c_str());
        const disktest::LoopDevice& disk = m_loops.attachPartitioned(image);
        const disktest::MountGuard mount(disk.partitionPath(1), m_dir.filePath(QStringLiteral("mounted")).toStdString());
        if (!mount.mounted())
            QSKIP(mount.reason().c_str());
        struct Case {
            std::string path;
            std::string places;
        };
        const Case cases[] = {{disk.partitionPath(1), mount.folder()},
                              {disk.path(), mount.folder() + " (" + disk.partitionPath(1) + ")"}};
        for (const Case& c : cases) {
            CChildFrame* child = openThroughMenu(QString::fromStdString(c.path), cmd::FileOpen);
            const std::string question =
                formatStringId(msg::MountedDeviceWriteQuestion, c.path.c_str(), c.places.c_str());
            m_messages->answer(MsgResultNo);
            allowWriting()->trigger();
            QVERIFY2(lastShown(question), m_messages->shown.back().text.c_str());
            QVERIFY(model(child).readOnly());
            m_messages->answer(MsgResultYes);
            allowWriting()->trigger();
            QVERIFY(lastShown(question));
            QVERIFY(!model(child).readOnly());
            menuEntry(frame(), QStringLiteral("menu129File"), cmd::FileClose)->trigger();
            QVERIFY(m_app->activeDocument() == nullptr);
        }
        // The second partition is not mounted: the usual question.
        CChildFrame* other = openThroughMenu(QString::fromStdString(disk.partitionPath(2)), cmd::FileOpen);
        m_messages->answer(MsgResultNo);
        allowWriting()->trigger();
        QVERIFY(lastShown(allowQuestion(disk.partitionPath(2))));
        QVERIFY(model(other).readOnly());
    }

    // A plain file opened read-only: no question to allow writing, and the
    // toggle is shown for it only.
    void aFileOpenedReadOnlyRefusesEditsUntilAllowed()
    {
        const QString plain = writeFile(m_dir.filePath(QStringLiteral("plain.bin")), QByteArray("abcdef"));
        const QString other = writeFile(m_dir.filePath(QStringLiteral("other.bin")), QByteArray("xyz"));
        CChildFrame* writable = openThroughMenu(other, cmd::FileOpen);
        QVERIFY(!model(writable).readOnly());
        QVERIFY(!allowWriting()->isEnabled());
        QVERIFY(!statusToggle()->isVisible());

        CChildFrame* child = openThroughMenu(plain, cmd::FileOpenReadOnly);
        QVERIFY(model(child).readOnly());
        QTRY_VERIFY(statusToggle()->isVisible());
        QTest::keyClicks(view(child), QStringLiteral("41"));
        QVERIFY(lastShown(readOnlyMessage()));
        QCOMPARE(documentBytes(model(child)), QByteArray("abcdef"));

        const size_t shown = m_messages->shown.size();
        allowWriting()->trigger();
        QCOMPARE(m_messages->shown.size(), shown);
        QVERIFY(!model(child).readOnly());
        QTest::keyClicks(view(child), QStringLiteral("41"));
        model(child).commitPending();
        QCOMPARE(documentBytes(model(child)).at(0), 'A');
        QCOMPARE(readFile(plain), QByteArray("abcdef"));
    }

    // `dravik --read-only FILE`: the start-up opens the named file read-only.
    void theCommandLinesReadOnlyOpensTheFileReadOnly()
    {
        const QString plain = writeFile(m_dir.filePath(QStringLiteral("cmdline.bin")), QByteArray("abc"));
        m_app.reset();
        CDravikApp::Options options;
        options.listen = false;
        options.handOverBlock = "/dravik-test-devicewriting-none";
        options.files << plain;
        options.readOnly = true;
        m_app = std::make_unique<CDravikApp>(options);
        QVERIFY(m_app->initInstance());
        CChildFrame* child = m_app->activeDocument();
        QVERIFY(child != nullptr);
        QVERIFY(model(child).readOnly());
        QTest::keyClicks(view(child), QStringLiteral("7"));
        QVERIFY(lastShown(readOnlyMessage()));
        QCOMPARE(documentBytes(model(child)), QByteArray("abc"));
    }
};

DRAVIK_GUI_TEST_MAIN(DeviceWritingTest)

#include "tst_devicewriting.moc"
