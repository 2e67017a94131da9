// The drive commands as a user meets them, over loop devices this test
// attaches and detaches itself (root only; skipped with the reason
// elsewhere): 磁盘 > 打开 lists the loop disk and opens it at sector 0, and
// the save, restore and copy sector dialogs move exactly the chosen sectors,
// leave the sectors around them as they were, stop when cancelled, and refuse
// what the checks refuse while keeping the dialog open. Every write goes to a
// loop device whose backing file is one of this test's images.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "disk/drivelist.h"
#include "jobs/ui/progressdialog.h"
#include "jobs/ui/qtjobrunner.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// standard
#include <memory>
#include <string>
#include <vector>

namespace {

// Every image, pattern and byte count in these tests uses this size; for example, 450 sectors are
// 450 * 512 = 230400 bytes, as the save dialog's byte field shows.
constexpr int kSectorSize = 512;

// A real left mouse click on the control with this id, so the button reacts through its mouse
// events as it would for a user.
void click(QDialog* dialog, int id) { QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton); }

// Types text into an edit as a user does, over what it held.
void type(QDialog* dialog, int id, const QString& text)
{
    QLineEdit* edit = control<QLineEdit>(dialog, id);
    // Selecting all and pressing Delete empties the edit through key events, so the dialog's
    // change handlers run as each key arrives and the derived fields (end, count, bytes) update as
    // they would for a user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Reads a line edit's current text, which is how these tests check the values the dialog derives
// from what was typed.
QString field(QDialog* dialog, int id) { return control<QLineEdit>(dialog, id)->text(); }

}  // namespace

// Each test slot gets a fresh application, message script and file script from init(); cleanup()
// detaches every loop device and deletes every image, so no test sees another's disks.
class SectorsTest : public QObject {
    Q_OBJECT
private:
    // Declared before m_loops because m_loops is built from it, and members are constructed in
    // declaration order.
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    // Records every message the program shows (its text is what shows() and lastShown() inspect)
    // and gives the answers scripted with answer().
    std::unique_ptr<ScriptedMessages> m_messages;
    // Stands in for the file chooser: the path given to answer() is what the next browse returns.
    std::unique_ptr<ScriptedFiles> m_files;
    // Attaches loop devices over image files in m_dir, each image built with this sector size.
    loopdrives::LoopImages m_loops{m_dir, kSectorSize};

    CMainFrame* frame() const { return m_app->mainFrame(); }

    QString imagePath(const char* name) const { return m_loops.imagePath(name); }
    // Creates an image of the given number of sectors, each filled with pattern tag, and attaches
    // it. The returned reference is owned by m_loops and stays valid only until m_loops.clear() in
    // cleanup().
    const disktest::LoopDevice& attach(const char* name, uint8_t tag, int64_t sectors)
    {
        return m_loops.attach(name, tag, sectors);
    }
    // The entry the drive list makes for this device's path, giving the device path, combo item
    // data and shown text that the dialogs are matched against.
    static DriveItem entryOf(const disktest::LoopDevice& device) { return loopdrives::entryOf(device.path()); }

    // trigger() returns only after the modal dialog's loop ends. The result is true only if
    // exactly one dialog opened and the action closed it, so a refusal that kept the dialog open
    // makes the caller fail.
    bool runDialog(const QString& menu, int id, const std::function<void(QDialog*)>& action)
    {
        ModalDriver driver(action);
        menuEntry(frame(), menu, id)->trigger();
        return driver.opened == 1 && !driver.leftOpen;
    }

    static void pickDrive(QDialog* dialog, const DriveItem& entry, bool doubleClick)
    {
        // A failure returns from this helper only, marks the test failed and names the device
        // path.
        QVERIFY2(loopdrives::pickDrive(dialog, entry.devicePath, doubleClick), entry.devicePath.c_str());
    }

    // The device opened through 磁盘 > 打开.
    CChildFrame* openDisk(const disktest::LoopDevice& device)
    {
        // Returns a pointer, so a failure cannot use QVERIFY here; qFatal ends the whole run
        // instead.
        const DriveItem entry = entryOf(device);
        // The disk menu has a different object name once a document is open: menu128Disk with
        // none, menu129Disk with one.
        const QString menu = m_app->activeDocument() ? QStringLiteral("menu129Disk") : QStringLiteral("menu128Disk");
        if (!runDialog(menu, cmd::OpenDrive,
                       [&](QDialog* dialog) { pickDrive(dialog, entry, false); }))
            qFatal("the open-drive dialog did not take %s", device.path().c_str());
        CChildFrame* child = m_app->activeDocument();
        if (child == nullptr)
            qFatal("no document for %s", device.path().c_str());
        return child;
    }

    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }

    static bool shows(const ScriptedMessages::Shown& shown, int id)
    {
        // Messages are formatted with arguments, so only the first 12 bytes of the template are
        // compared. rfind(..., 0) == 0 tests whether the shown text starts with them.
        return shown.text.rfind(loadString(id).substr(0, 12), 0) == 0;
    }
    // False when nothing has been shown yet.
    bool lastShown(int id) const { return !m_messages->shown.empty() && shows(m_messages->shown.back(), id); }

    // Sectors [first, first + count) of path hold pattern tag from expectedFirst on.
    static bool holds(const std::string& path, int64_t first, int64_t count, uint8_t tag, int64_t expectedFirst)
    {
        // firstMismatch returns -1 when all sectors match. expectedFirst is the pattern sector the
        // first checked sector must carry. For example, holds(to, 200, 1500, 10, 50) checks that
        // sectors 200..1699 hold pattern 10's sectors 50..1549.
        return disktest::firstMismatch(path, first, count, tag, expectedFirst, kSectorSize) == -1;
    }

private slots:
    void initTestCase()
    {
        // A non-empty reason (no root, no loop support) skips every test in the class, with the
        // reason shown.
        const std::string reason = disktest::LoopDevice::unavailableReason();
        if (!reason.empty())
            QSKIP(reason.c_str());
    }
    void init()
    {
        // Each test starts its own application instance, so settings, documents and the job runner
        // start fresh.
        m_app = startTestProgram("/dravik-test-sectors-none");
        m_messages = std::make_unique<ScriptedMessages>();
        m_files = std::make_unique<ScriptedFiles>();
    }
    void cleanup()
    {
        // The scripts go before the application, and the devices are detached only after the
        // application, which may still hold them open, is gone.
        m_files.reset();
        m_messages.reset();
        m_app.reset();
        m_loops.clear();
        // The images go with their devices: the cancelled copy's are large.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
    }

    void openDriveOpensTheDiskAtSectorZero_data()
    {
        // Confirming with OK and confirming with a double click on the row must open the same
        // document.
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("OK") << false;
        QTest::newRow("double click") << true;
    }
    void openDriveOpensTheDiskAtSectorZero()
    {
        QFETCH(bool, doubleClick);
        // 40 sectors, so the title's last sector index is 39.
        const disktest::LoopDevice& disk = attach("open.img", 7, 40);
        const DriveItem entry = entryOf(disk);
        // The entry text either starts with "PhysicalDisk" or names the device in parentheses;
        // either form is accepted.
        QVERIFY(entry.text.find("PhysicalDisk") == 0 || entry.text.find("(" + disk.name()) != std::string::npos);
        QVERIFY(runDialog(QStringLiteral("menu128Disk"), cmd::OpenDrive, [&](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id166"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("打开驱动器"));
            pickDrive(dialog, entry, doubleClick);
        }));
        CChildFrame* child = m_app->activeDocument();
        QVERIFY(child != nullptr);
        // The title shows the current sector and the last index: 0 of 40 - 1 = 39.
        QCOMPARE(child->document()->title(), QString::fromStdString(disk.path()) + QStringLiteral(" <Sector 0/39>"));
        HexEditModel& document = model(child);
        QVERIFY(document.isDisk());
        std::vector<uint8_t> bytes(kSectorSize);
        QVERIFY(document.readRange(bytes.data(), kSectorSize, 0));
        // The first shown sector must be pattern 7's sector 0, read straight from the device.
        QVERIFY(bytes == disktest::sectorPattern(7, 0, kSectorSize));
        QVERIFY(m_messages->shown.empty());
    }

    // A root is no drive (61505); the dialog stays open for another choice.
    void openDriveRefusesARoot()
    {
        // A loop disk is attached so the tree has a device under its root.
        attach("root.img", 1, 8);
        QVERIFY(runDialog(QStringLiteral("menu128Disk"), cmd::OpenDrive, [&](QDialog* dialog) {
            // The drive tree is control 1124 in the open-drive dialog.
            QTreeWidget* tree = control<QTreeWidget>(dialog, 1124);
            const QList<QTreeWidgetItem*> roots =
                tree->findItems(QString::fromUtf8(kPhysicalDisksText), Qt::MatchExactly);
            QCOMPARE(roots.size(), 1);
            tree->setCurrentItem(roots[0]);
            // OK with the root selected must show ChooseDrive instead of opening anything.
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::ChooseDrive));
            // A double click on a root folds it and confirms nothing.
            const int shown = static_cast<int>(m_messages->shown.size());
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(roots[0]).center());
            QVERIFY(dialog->isVisible());
            QCOMPARE(static_cast<int>(m_messages->shown.size()), shown);
            // Reject is needed so that runDialog sees the dialog closed by the action.
            dialog->reject();
        }));
        // Neither the refusal nor the double click may have opened a document.
        QVERIFY(m_app->activeDocument() == nullptr);
    }

    void commandsAreEnabledAsTheDocumentAllows()
    {
        // OpenDrive and CopySectors need no document, so they are enabled before anything is open.
        QVERIFY(menuEntry(frame(), QStringLiteral("menu128Disk"), cmd::OpenDrive)->isEnabled());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu128Disk"), cmd::CopySectors)->isEnabled());
        // A plain 600-byte file is no disk: save and restore sectors must be disabled for it,
        // while the other two stay enabled.
        m_app->openDocumentFile(writeFile(m_dir.filePath(QStringLiteral("plain.bin")), QByteArray(600, 'x')));
        QVERIFY(!menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::SaveSectors)->isEnabled());
        QVERIFY(!menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::RestoreSectors)->isEnabled());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::OpenDrive)->isEnabled());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::CopySectors)->isEnabled());
        // Once a disk is the active document, save and restore become enabled.
        openDisk(attach("enable.img", 2, 8));
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::SaveSectors)->isEnabled());
        QVERIFY(menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::RestoreSectors)->isEnabled());
    }

    // 450 sectors: two chunks of 200 and one of 50, byte for byte.
    void saveSectorsWritesTheRange()
    {
        // 600 sectors, so the dialog opens with end 599 and count 600 for the whole disk.
        const disktest::LoopDevice& disk = attach("save.img", 3, 600);
        openDisk(disk);
        const QString out = m_dir.filePath(QStringLiteral("saved.bin"));
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::SaveSectors, [&](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id167"));
            QCOMPARE(field(dialog, 1079), QStringLiteral("599"));
            QCOMPARE(field(dialog, 1082), QStringLiteral("600"));
            type(dialog, 1002, QStringLiteral("7"));
            // Start 7 and end 456 give a count of 456 - 7 + 1 = 450 and 450 * 512 = 230400 bytes.
            type(dialog, 1079, QStringLiteral("456"));
            QCOMPARE(field(dialog, 1082), QStringLiteral("450"));
            QCOMPARE(field(dialog, 1086), QStringLiteral("230400"));
            // Whole disk takes the range over while it is checked.
            control<QCheckBox>(dialog, 1120)->click();
            // The start field is disabled and the count shows all 600 sectors.
            QVERIFY(!control<QLineEdit>(dialog, 1002)->isEnabled());
            QCOMPARE(field(dialog, 1082), QStringLiteral("600"));
            control<QCheckBox>(dialog, 1120)->click();
            // After unchecking, start and end are typed again, so the saved range does not depend
            // on what unchecking leaves in the fields.
            type(dialog, 1002, QStringLiteral("7"));
            type(dialog, 1079, QStringLiteral("456"));
            m_files->answer(out);
            // Browse (1008) takes the scripted path and puts it into the file field 1119.
            click(dialog, 1008);
            QCOMPARE(field(dialog, 1119), out);
            // OK must save without any message, not even a question.
            click(dialog, 1);
        }));
        QVERIFY(m_messages->shown.empty());
        const QByteArray saved = readFile(out);
        QCOMPARE(saved.size(), 450 * kSectorSize);
        const std::vector<uint8_t> expected = disktest::readSectors(disk.path(), 7, 450, kSectorSize);
        // Compares the file byte for byte with sectors 7..456 read from the device.
        QVERIFY(std::equal(expected.begin(), expected.end(), reinterpret_cast<const uint8_t*>(saved.constData())));
    }

    // Restoring 300 whole sectors (a partial last sector ignored) at 1: the
    // guard sectors before and after are untouched, and the sector on screen
    // shows what is now on the disk.
    void restoreSectorsWritesOnlyTheRange()
    {
        // 1000 sectors of pattern 4, so the guard sectors on both sides of the restored run can be
        // checked.
        const disktest::LoopDevice& disk = attach("restore.img", 4, 1000);
        CChildFrame* child = openDisk(disk);
        const std::string source = imagePath("restore-source.bin").toStdString();
        // 300 whole sectors of pattern 9, then 100 bytes appended. 153700 / 512 still gives a
        // count of 300, because the partial last sector is dropped.
        QVERIFY(disktest::writePatternImage(source, 9, 300, kSectorSize));
        {
            QFile file(QString::fromStdString(source));
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write(QByteArray(100, '\xEE')) == 100);
        }
        // The view moves to sector 1, the first sector the restore overwrites, so the test can
        // check that the screen is refreshed.
        menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::NextSector)->trigger();
        QCOMPARE(child->document()->title(), QString::fromStdString(disk.path()) + QStringLiteral(" <Sector 1/999>"));
        std::vector<uint8_t> shown(kSectorSize);
        QVERIFY(model(child).readRange(shown.data(), kSectorSize, 0));
        QVERIFY(shown == disktest::sectorPattern(4, 1, kSectorSize));
        // The answer to the restore's confirmation question.
        m_messages->answer(MsgResultYes);
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::RestoreSectors, [&](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id168"));
            m_files->answer(QString::fromStdString(source));
            click(dialog, 1008);
            // Start 1 with a 300-sector file gives end 1 + 300 - 1 = 300 and 300 * 512 = 153600
            // bytes.
            type(dialog, 1002, QStringLiteral("1"));
            QCOMPARE(field(dialog, 1079), QStringLiteral("300"));
            QCOMPARE(field(dialog, 1082), QStringLiteral("300"));
            QCOMPARE(field(dialog, 1086), QStringLiteral("153600"));
            click(dialog, 1);
        }));
        // The confirmation is the only message shown.
        QCOMPARE(static_cast<int>(m_messages->shown.size()), 1);
        QVERIFY(shows(m_messages->shown[0], msg::ConfirmRestore));
        // Sector 0 keeps pattern 4, sectors 1..300 hold source sectors 0..299, and the remaining
        // 699 sectors (301..999) keep their own pattern.
        QVERIFY(holds(disk.path(), 0, 1, 4, 0));
        QVERIFY(holds(disk.path(), 1, 300, 9, 0));
        QVERIFY(holds(disk.path(), 301, 699, 4, 301));
        QVERIFY(model(child).readRange(shown.data(), kSectorSize, 0));
        // The sector on screen is reread after the write: disk sector 1 now holds source sector 0.
        QVERIFY(shown == disktest::sectorPattern(9, 0, kSectorSize));
    }

    // No to the question writes nothing; a range past the end is refused
    // (61509) before anything is written, the dialog staying open.
    void restoreWritesNothingUnlessConfirmedAndInRange()
    {
        // 100 sectors (last index 99) and a 30-sector source.
        const disktest::LoopDevice& disk = attach("norestore.img", 5, 100);
        openDisk(disk);
        const std::string source = imagePath("norestore-source.bin").toStdString();
        QVERIFY(disktest::writePatternImage(source, 6, 30, kSectorSize));
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::RestoreSectors, [&](QDialog* dialog) {
            // OK before any file is chosen is refused with ChooseFile.
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::ChooseFile));
            m_files->answer(QString::fromStdString(source));
            click(dialog, 1008);
            // Start 71 would write sectors 71..100, and 100 is past the last index 99.
            type(dialog, 1002, QStringLiteral("71"));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::RestoreRangeOutOfRange));
            // Start 100 is itself past the last sector, so the start check refuses it before the
            // range check.
            type(dialog, 1002, QStringLiteral("100"));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::StartSectorOutOfRange));
            // 70..99 fits exactly, so this OK reaches the confirmation question; no Yes was
            // scripted for it.
            type(dialog, 1002, QStringLiteral("70"));
            click(dialog, 1);
        }));
        QVERIFY(lastShown(msg::ConfirmRestore));  // answered No
        // All 100 sectors still hold their original pattern.
        QVERIFY(holds(disk.path(), 0, 100, 5, 0));
    }

    // 1500 sectors from 50 of one disk to 200 of another: one chunk of 1000
    // and one of 500, the destination's other sectors untouched.
    void copySectorsWritesOnlyTheRange()
    {
        const disktest::LoopDevice& from = attach("copy-from.img", 10, 2000);
        const disktest::LoopDevice& to = attach("copy-to.img", 11, 3000);
        const DriveItem source = entryOf(from);
        const DriveItem destination = entryOf(to);
        // The answer to the copy's confirmation question.
        m_messages->answer(MsgResultYes);
        QVERIFY(runDialog(QStringLiteral("menu128Disk"), cmd::CopySectors, [&](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id169"));
            // Source (1121) and destination (1122) combos are set by the entries' item data, not
            // by their shown text.
            QComboBox* sources = control<QComboBox>(dialog, 1121);
            QComboBox* destinations = control<QComboBox>(dialog, 1122);
            sources->setCurrentIndex(sources->findData(source.itemData));
            destinations->setCurrentIndex(destinations->findData(destination.itemData));
            type(dialog, 1002, QStringLiteral("50"));
            // Start 50 and count 1500 give end 50 + 1500 - 1 = 1549 and 1500 * 512 = 768000 bytes.
            type(dialog, 1082, QStringLiteral("1500"));
            QCOMPARE(field(dialog, 1079), QStringLiteral("1549"));
            QCOMPARE(field(dialog, 1086), QStringLiteral("768000"));
            // The destination start sector, control 1123.
            type(dialog, 1123, QStringLiteral("200"));
            click(dialog, 1);
        }));
        QCOMPARE(static_cast<int>(m_messages->shown.size()), 1);
        QVERIFY(shows(m_messages->shown[0], msg::ConfirmCopySectors));
        // The confirmation must name the destination device.
        QVERIFY(m_messages->shown[0].text.find(to.path()) != std::string::npos);
        // Destination sectors 0..199 and 1700..2999 keep pattern 11. Sectors 200..1699 hold source
        // sectors 50..1549. The source is unchanged.
        QVERIFY(holds(to.path(), 0, 200, 11, 0));
        QVERIFY(holds(to.path(), 200, 1500, 10, 50));
        QVERIFY(holds(to.path(), 1700, 1300, 11, 1700));
        QVERIFY(holds(from.path(), 0, 2000, 10, 0));
    }

    // The same disk on both sides (61513), a count of 0 (61515 naming the
    // source), a run past the destination's end (61510): the dialog stays
    // open each time; No to the question writes nothing.
    void copyRefusalsWriteNothing()
    {
        const disktest::LoopDevice& from = attach("refuse-from.img", 12, 100);
        const disktest::LoopDevice& to = attach("refuse-to.img", 13, 50);
        const DriveItem source = entryOf(from);
        const DriveItem destination = entryOf(to);
        QVERIFY(runDialog(QStringLiteral("menu128Disk"), cmd::CopySectors, [&](QDialog* dialog) {
            QComboBox* sources = control<QComboBox>(dialog, 1121);
            QComboBox* destinations = control<QComboBox>(dialog, 1122);
            sources->setCurrentIndex(sources->findData(source.itemData));
            // Both combos pointing at the same device.
            destinations->setCurrentIndex(destinations->findData(source.itemData));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::SameDisk));
            // Once the destinations differ, the untouched count of 0 is refused next, and the
            // message names the source.
            destinations->setCurrentIndex(destinations->findData(destination.itemData));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::ZeroSectorCount));
            QVERIFY(m_messages->shown.back().text.find(source.target.name) != std::string::npos);
            type(dialog, 1082, QStringLiteral("40"));
            // 40 sectors from 11 would end at sector 50, one past the destination's last index 49.
            type(dialog, 1123, QStringLiteral("11"));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::StartSectorOutOfRange));
            // 10..49 fits exactly, so this OK reaches the question, which has no Yes scripted.
            type(dialog, 1123, QStringLiteral("10"));
            click(dialog, 1);
        }));
        QVERIFY(lastShown(msg::ConfirmCopySectors));  // answered No
        // The 50-sector destination keeps pattern 13 throughout.
        QVERIFY(holds(to.path(), 0, 50, 13, 0));
    }

    // A cancel stops the job between chunks: what was written is a whole
    // number of chunks from the start of the run, nothing after it.
    void cancelStopsBetweenChunks()
    {
        // 40000 sectors span many chunks of 1000 (the size the check below expects), so a cancel
        // lands partway. The roughly 20 MB images are deleted in cleanup().
        constexpr int64_t kCount = 40000;
        const disktest::LoopDevice& from = attach("cancel-from.img", 14, kCount);
        // 20 extra sectors: 10 guards before the destination start of 10 and 10 after the run's
        // end.
        const disktest::LoopDevice& to = attach("cancel-to.img", 15, kCount + 20);
        const DriveItem source = entryOf(from);
        const DriveItem destination = entryOf(to);
        m_messages->answer(MsgResultYes);
        QtJobRunner& runner = QtJobRunner::of(frame());
        // Queued, so Cancel is clicked from the event loop after the progress dialog has opened
        // and the job is running, not inside the opened signal.
        connect(runner.dialog(), &ProgressDialog::opened, runner.dialog(),
                [&runner] { runner.dialog()->cancelButton()->click(); }, Qt::QueuedConnection);
        QVERIFY(runDialog(QStringLiteral("menu128Disk"), cmd::CopySectors, [&](QDialog* dialog) {
            QComboBox* sources = control<QComboBox>(dialog, 1121);
            QComboBox* destinations = control<QComboBox>(dialog, 1122);
            sources->setCurrentIndex(sources->findData(source.itemData));
            destinations->setCurrentIndex(destinations->findData(destination.itemData));
            type(dialog, 1082, QString::number(kCount));
            type(dialog, 1123, QStringLiteral("10"));
            click(dialog, 1);
        }));
        // Removes the auto-cancel so no later job run by this frame is cancelled.
        disconnect(runner.dialog(), &ProgressDialog::opened, runner.dialog(), nullptr);
        QVERIFY(runner.status().cancelled());
        int64_t copied = 0;
        // Counts the leading destination sectors that hold the source's pattern: destination
        // sector 10 + k must hold source sector k.
        while (copied < kCount && holds(to.path(), 10 + copied, 1, 14, copied))
            ++copied;
        // The copy must have stopped at a multiple of 1000 short of the full run; 0 also passes.
        // The count is reported on failure.
        QVERIFY2(copied % 1000 == 0 && copied < kCount, qPrintable(QString::number(copied)));
        QVERIFY(holds(to.path(), 0, 10, 15, 0));
        // Everything after the copied part, kCount + 20 - 10 - copied sectors, still holds pattern
        // 15.
        QVERIFY(holds(to.path(), 10 + copied, kCount + 10 - copied, 15, 10 + copied));
    }

    // An empty file name is refused (61451) and the dialog stays open.
    // A sector field reads "0x" as hexadecimal, as every number field does,
    // and OK refuses one that holds no number, saving nothing.
    void saveSectorsReadsHexAndRefusesWhatIsNoNumber()
    {
        const disktest::LoopDevice& disk = attach("hexsave.img", 5, 20);
        openDisk(disk);
        const QString out = m_dir.filePath(QStringLiteral("hex.bin"));
        QString refusal;
        bool stayedOpen = false;
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::SaveSectors, [&](QDialog* dialog) {
            m_files->answer(out);
            click(dialog, 1008);
            // "7x" is no number. The refusal and the dialog's state are recorded here and checked
            // after the dialog has closed.
            type(dialog, 1002, QStringLiteral("7x"));
            click(dialog, 1);
            stayedOpen = dialog->isVisible();
            if (!m_messages->shown.empty())
                refusal = QString::fromStdString(m_messages->shown.back().text);
            type(dialog, 1002, QStringLiteral("0x7"));
            // 0x7 to 0xA is 7..10, a count of 4.
            type(dialog, 1079, QStringLiteral("0xA"));
            QCOMPARE(field(dialog, 1082), QStringLiteral("4"));
            click(dialog, 1);
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(refusal, QString::fromStdString(formatStringId(msg::NotANumber, "7x")));
        // The refusal is the only message, since saving asks no question.
        QCOMPARE(int(m_messages->shown.size()), 1);
        const QByteArray saved = readFile(out);
        // 4 sectors of 512 bytes, matching device sectors 7..10.
        QCOMPARE(saved.size(), 4 * kSectorSize);
        const std::vector<uint8_t> expected = disktest::readSectors(disk.path(), 7, 4, kSectorSize);
        QVERIFY(std::equal(expected.begin(), expected.end(), reinterpret_cast<const uint8_t*>(saved.constData())));
    }

    void saveRefusesAnEmptyFileName()
    {
        openDisk(attach("noname.img", 16, 10));
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::SaveSectors, [&](QDialog* dialog) {
            // A name of spaces only counts as empty.
            type(dialog, 1119, QStringLiteral("   "));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::SetExportFile));
            // Rejected so that runDialog sees the dialog closed by the action.
            dialog->reject();
        }));
    }
    // A GPT disk made by sfdisk: the open-drive dialog shows each device by
    // its path with its model, size, partition name, label, file system and
    // mount point; the partition opens as a drive whose offset column counts
    // from the start of the partition's device while the title and the
    // status bar keep the sector; go to sector asks for a "扇区".
    void openDriveShowsEachDeviceWithItsColumns()
    {
        const std::string image = imagePath("gpt.img").toStdString();
        std::string reason;
        // Skips this test, with the reason, when the partitioned image cannot be made.
        if (!disktest::writePartitionedImage(image, reason))
            QSKIP(reason.c_str());
        const disktest::LoopDevice& disk = m_loops.attachPartitioned(image);
        // The mount may fail; the expected mount-point column is empty in that case.
        const disktest::MountGuard mount(disk.partitionPath(1), m_dir.filePath(QStringLiteral("mounted")).toStdString());
        QVERIFY(runDialog(QStringLiteral("menu128Disk"), cmd::OpenDrive, [&](QDialog* dialog) {
            QTreeWidget* tree = control<QTreeWidget>(dialog, 1124);
            QCOMPARE(tree->columnCount(), 7);
            QCOMPARE(tree->headerItem()->text(0), QStringLiteral("设备"));
            QCOMPARE(tree->headerItem()->text(6), QStringLiteral("挂载点"));
            // Rows are found by device path: partition 1, partition 2 and the whole disk.
            QTreeWidgetItem* data = loopdrives::rowOf(dialog, disk.partitionPath(1));
            QTreeWidgetItem* second = loopdrives::rowOf(dialog, disk.partitionPath(2));
            QTreeWidgetItem* whole = loopdrives::rowOf(dialog, disk.path());
            QVERIFY(data != nullptr && second != nullptr && whole != nullptr);
            // Column order: device, backing file, size, partition name, label, file system, mount
            // point.
            const QStringList expected = {QString::fromStdString(disk.partitionPath(1)), QString::fromStdString(image),
                                          QStringLiteral("2.10 MB"), QStringLiteral("DravikData"),
                                          QStringLiteral("DRAVIKFS"), QStringLiteral("ext2"),
                                          mount.mounted() ? QString::fromStdString(mount.folder()) : QString()};
            for (int column = 0; column < 7; ++column)
                QCOMPARE(data->text(column), expected[column]);
            QCOMPARE(second->text(3), QStringLiteral("Second"));
            QCOMPARE(second->text(6), QString());
            QCOMPARE(whole->text(1), QString::fromStdString(image));
            QCOMPARE(whole->text(2), QStringLiteral("8.39 MB"));
            // A double click on partition 2 opens it directly.
            QVERIFY(loopdrives::pickDrive(dialog, disk.partitionPath(2), true));
        }));
        CChildFrame* child = m_app->activeDocument();
        QVERIFY(child != nullptr);
        HexEditCtrl* view = child->view()->editorPane()->hexView();
        QCOMPARE(view->offsetColumnText(0), QStringLiteral("00000000"));
        menuEntry(frame(), QStringLiteral("menu129Disk"), cmd::NextSector)->trigger();
        QCOMPARE(child->document()->title(),
                 QString::fromStdString(disk.partitionPath(2)) + QStringLiteral(" <Sector 1/4095>"));
        // Sector 1 begins at 1 * 512 = 0x200, and the second row at 0x210, 16 bytes further.
        QCOMPARE(view->offsetColumnText(0), QStringLiteral("00000200"));
        QCOMPARE(view->offsetColumnText(1), QStringLiteral("00000210"));
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::GoToSector, [&](QDialog* dialog) {
            // The label is found through its buddy link to the number field 1104, not by its text.
            QLineEdit* number = control<QLineEdit>(dialog, 1104);
            QLabel* label = nullptr;
            for (QLabel* candidate : dialog->findChildren<QLabel*>())
                if (candidate->buddy() == number)
                    label = candidate;
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), QStringLiteral("扇区:"));
            // 4095 is partition 2's last sector index (4096 sectors).
            type(dialog, 1104, QStringLiteral("4095"));
            click(dialog, 1070);
            click(dialog, 1);
        }));
        QCOMPARE(child->document()->title(),
                 QString::fromStdString(disk.partitionPath(2)) + QStringLiteral(" <Sector 4095/4095>"));
        // 4095 * 512 = 2096640 = 0x1FFE00.
        QCOMPARE(view->offsetColumnText(0), QStringLiteral("001FFE00"));
    }

    // The source file typed instead of chosen: restored as a chosen one is;
    // a name that cannot be opened is refused on OK and the dialog stays.
    void restoreTakesATypedSourceFile()
    {
        const disktest::LoopDevice& disk = attach("typed.img", 4, 100);
        openDisk(disk);
        const std::string source = imagePath("typed-source.bin").toStdString();
        QVERIFY(disktest::writePatternImage(source, 9, 10, kSectorSize));
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::RestoreSectors, [&](QDialog* dialog) {
            // The typed name has ".missing" appended, so no file of that name exists and OK must
            // refuse it.
            type(dialog, 1119, QString::fromStdString(source) + QStringLiteral(".missing"));
            click(dialog, 1);
            QVERIFY(dialog->isVisible());
            QVERIFY(lastShown(msg::SetExportFile));
            type(dialog, 1119, QString::fromStdString(source));
            // Start 20 with a 10-sector file gives end 29 and count 10, as when the file is chosen
            // with browse.
            type(dialog, 1002, QStringLiteral("20"));
            QCOMPARE(field(dialog, 1079), QStringLiteral("29"));
            QCOMPARE(field(dialog, 1082), QStringLiteral("10"));
            // The answer to the restore's question (the refusal above took none).
            m_messages->answer(MsgResultYes);
            click(dialog, 1);
        }));
        QVERIFY(shows(m_messages->shown.back(), msg::ConfirmRestore));
        // Sectors 0..19 keep pattern 4, 20..29 hold the source, and 30..99 keep their own pattern.
        QVERIFY(holds(disk.path(), 0, 20, 4, 0));
        QVERIFY(holds(disk.path(), 20, 10, 9, 0));
        QVERIFY(holds(disk.path(), 30, 70, 4, 30));
    }
    // Restoring onto a mounted partition warns first, naming where it is
    // mounted; No writes nothing and asks nothing more.
    void restoreOntoAMountedPartitionWarnsFirst()
    {
        const std::string image = imagePath("mounted.img").toStdString();
        std::string reason;
        if (!disktest::writePartitionedImage(image, reason))
            QSKIP(reason.c_str());
        const disktest::LoopDevice& disk = m_loops.attachPartitioned(image);
        const disktest::MountGuard mount(disk.partitionPath(1), m_dir.filePath(QStringLiteral("mounted")).toStdString());
        // Without a mounted partition there is nothing to warn about, so the test is skipped with
        // the mount's reason.
        if (!mount.mounted())
            QSKIP(mount.reason().c_str());
        QVERIFY(runDialog(QStringLiteral("menu128Disk"), cmd::OpenDrive, [&](QDialog* dialog) {
            QVERIFY(loopdrives::pickDrive(dialog, disk.partitionPath(1), false));
        }));
        const std::string source = imagePath("mounted-source.bin").toStdString();
        QVERIFY(disktest::writePatternImage(source, 9, 4, kSectorSize));
        // The partition's first 8 sectors, recorded to show that nothing was written.
        const std::vector<uint8_t> before = disktest::readSectors(disk.partitionPath(1), 0, 8, kSectorSize);
        // No to the mount warning.
        m_messages->answer(MsgResultNo);
        QVERIFY(runDialog(QStringLiteral("menu129Disk"), cmd::RestoreSectors, [&](QDialog* dialog) {
            // The source is typed, and the start is left as the dialog offers it.
            type(dialog, 1119, QString::fromStdString(source));
            click(dialog, 1);
        }));
        // The warning is the only message; no confirmation question follows the No.
        QCOMPARE(static_cast<int>(m_messages->shown.size()), 1);
        // The warning's exact text names the partition and its mount folder.
        QCOMPARE(QString::fromStdString(m_messages->shown[0].text),
                 QString::fromStdString(formatStringId(msg::MountedDeviceWriteQuestion, disk.partitionPath(1).c_str(),
                                                       mount.folder().c_str())));
        QVERIFY(disktest::readSectors(disk.partitionPath(1), 0, 8, kSectorSize) == before);
    }
};

// Defines the test program's entry point for this class; the moc include that follows provides the
// Q_OBJECT code for a class declared in a .cpp file.
DRAVIK_GUI_TEST_MAIN(SectorsTest)
#include "tst_sectors.moc"
