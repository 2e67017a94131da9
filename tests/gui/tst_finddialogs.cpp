// The find and replace dialogs and the wrap question, driven through their
// controls: live previews for every kind of find type, the pattern and
// replacement handed back, the histories and the remembered choices read on
// opening and written on confirming (and not on cancelling), the empty
// pattern warning, the replace type shown only for "ASCII or Unicode", and
// the wrap question's "do not show again" bit per direction.

// own
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "resources/stringtable.h"
#include "search/patternbuilder.h"
#include "search/ui/finddialog.h"
#include "search/ui/findbasedialog.h"
#include "search/ui/findoptionspage.h"
#include "search/ui/wrapquestiondialog.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// standard
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
// Registers the byte vector with Qt's meta-type system, which QTest::addColumn<Bytes> and QFETCH
// need to carry expected patterns through the data-driven tests.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Profile section names that the tests read and write directly: the dialog's own keys and
// histories, the text page, the value page, and the wrap question's remembered answers.
const char* const kBase = profile::SEC_DLGFINDBASE_CFG;
const char* const kText = profile::SEC_DlgFTypeText_CFG;
const char* const kValue = profile::SEC_DlgFTypeValue_CFG;
const char* const kWarn = profile::SEC_DlgFindWarn_CFG;

// Types into an editable combo box as the user would.
void typeInto(QWidget* dialog, int comboId, const QString& text)
{
    // Clearing first makes each call replace the box's text instead of appending to it, so a test
    // can retype after a refused confirmation.
    QLineEdit* edit = control<QComboBox>(dialog, comboId)->lineEdit();
    edit->clear();
    // Key clicks carry Latin-1 only; other characters arrive as an input
    // method would commit them.
    bool latin1 = true;
    for (QChar c : text)
        latin1 = latin1 && c.unicode() < 0x80;
    // The check admits only code points below 0x80, so a string with any character above that,
    // such as "中", is inserted whole through insert() rather than sent as key clicks.
    if (latin1)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// Clicks a radio button or check box on its indicator, where a user aims.
void clickOption(QWidget* dialog, int id)
{
    auto* button = control<QAbstractButton>(dialog, id);
    // The point six pixels from the left edge, at half height, lands on the indicator in a default
    // style, so the click toggles the button the way a mouse click would.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Reads a read-only preview line. The default 1102 is the find-what preview; the replace tests
// pass 1045 for the replace-with preview.
QString previewOf(QWidget* dialog, int id = 1102) { return control<QLineEdit>(dialog, id)->text(); }

// Narrows each int to one byte so that test rows can list hex literals. A value above 0xFF would
// wrap modulo 256.
Bytes bytes(std::initializer_list<int> values)
{
    Bytes out;
    for (int value : values)
        out.push_back(static_cast<uint8_t>(value));
    return out;
}

// A key counts as present only when GetString returns a positive number. The tests use this to
// tell which keys a confirmation wrote and which it left out.
bool hasKey(const CProfileFile& profile, const char* section, const char* key)
{
    std::string value;
    return profile.GetString(section, key, value) > 0;
}

}  // namespace

// Each slot gets a freshly emptied profile file and a fresh message recorder from init, so keys
// written by one test never reach another. Dialogs are opened without exec, so the test drives
// their controls and reads result() afterwards.
class FindDialogsTest : public QObject {
    Q_OBJECT

private:
    QString m_iniPath;
    // The profile that every dialog reads on opening and writes on confirming. cleanup releases it
    // after each test.
    std::unique_ptr<CProfileFile> m_profile;
    // Records the message boxes raised while a test runs. Tests check shown for the count, text
    // and title of each warning.
    std::unique_ptr<ScriptedMessages> m_messages;

    std::unique_ptr<CFindBaseDialog> openFind() { return openDialog(CFindBaseDialog::findForm()); }
    std::unique_ptr<CFindBaseDialog> openReplace() { return openDialog(CFindBaseDialog::replaceForm()); }
    std::unique_ptr<CFindBaseDialog> openDialog(const FindDialogForm& form)
    {
        // show() rather than exec() keeps the test in control: the dialog is visible for the focus
        // and visibility checks, and the call returns at once so clicks can be sent to it.
        auto dialog = std::make_unique<CFindBaseDialog>(nullptr, m_profile.get(), form);
        dialog->show();
        return dialog;
    }
    // Raw file bytes, used to prove that cancelling leaves the profile file byte for byte
    // unchanged.
    QByteArray iniText() const { return readFile(m_iniPath); }

private slots:
    void init()
    {
        m_iniPath = QDir(testHome()).filePath(QStringLiteral("finddialogs.ini"));
        // Deleting the file before constructing the profile makes every test start with no keys,
        // so defaults and history counts are predictable.
        QFile::remove(m_iniPath);
        m_profile = std::make_unique<CProfileFile>(m_iniPath.toStdString());
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        // The recorder is released before the profile, the reverse of the order in which init
        // creates them.
        m_messages.reset();
        m_profile.reset();
    }

    void controlsAndTexts()
    {
        // The Find form is checked for its object name, title, find-type list, editable find-what
        // box, read-only preview, option group, direction radios and three buttons. The Replace
        // form is checked for its relabelled buttons and its extra replace-type combo,
        // replace-with box, preview and label.
        auto find = openFind();
        QCOMPARE(find->objectName(), QStringLiteral("id142"));
        QCOMPARE(find->windowTitle(), QStringLiteral("查找"));
        QComboBox* types = control<QComboBox>(find.get(), 1027);
        // The find-type list holds FindTypeCount entries and is not editable, so only listed types
        // can be chosen. Index 11 is the 64-bit double.
        QCOMPARE(types->count(), int(FindTypeCount));
        QCOMPARE(types->itemText(0), QStringLiteral("16进制"));
        QCOMPARE(types->itemText(1), QStringLiteral("文本"));
        QCOMPARE(types->itemText(11), QStringLiteral("Double(64 bits)"));
        QVERIFY(!types->isEditable());
        QVERIFY(control<QComboBox>(find.get(), 1028)->isEditable());
        QVERIFY(control<QLineEdit>(find.get(), 1102)->isReadOnly());
        QCOMPARE(control<QGroupBox>(find.get(), 1040)->title(), QStringLiteral(" 选项 "));
        QCOMPARE(control<QRadioButton>(find.get(), 1030)->text(), QStringLiteral("向上"));
        QCOMPARE(control<QRadioButton>(find.get(), 1031)->text(), QStringLiteral("向下"));
        QCOMPARE(control<QPushButton>(find.get(), 1)->text(), QStringLiteral("查找"));
        QVERIFY(control<QPushButton>(find.get(), 1)->isDefault());
        QCOMPARE(control<QPushButton>(find.get(), 1029)->text(), QStringLiteral("全部查找"));
        QCOMPARE(control<QPushButton>(find.get(), 2)->text(), QStringLiteral("取消"));
        // findChild by object name returns null here, which shows that the Find form never creates
        // the replace-only controls 1080 and 1044, rather than only hiding them.
        QVERIFY(find->findChild<QWidget*>(QStringLiteral("id1080")) == nullptr);
        QVERIFY(find->findChild<QWidget*>(QStringLiteral("id1044")) == nullptr);

        auto replace = openReplace();
        QCOMPARE(replace->objectName(), QStringLiteral("id147"));
        QCOMPARE(replace->windowTitle(), QStringLiteral("替换"));
        QCOMPARE(control<QPushButton>(replace.get(), 1)->text(), QStringLiteral("替换"));
        QCOMPARE(control<QPushButton>(replace.get(), 1029)->text(), QStringLiteral("全部替换"));
        QComboBox* replaceType = control<QComboBox>(replace.get(), 1080);
        QCOMPARE(replaceType->count(), 2);
        QCOMPARE(replaceType->itemText(0), QStringLiteral("Unicode"));
        QCOMPARE(replaceType->itemText(1), QStringLiteral("ASCII"));
        QCOMPARE(control<QLabel>(replace.get(), 1136)->text(), QStringLiteral("替换类型:"));
        QVERIFY(control<QComboBox>(replace.get(), 1044)->isEditable());
        QVERIFY(control<QLineEdit>(replace.get(), 1045)->isReadOnly());
        // The Replace dialog is the taller one, both at least their size in dialog units.
        QVERIFY(replace->height() > find->height());
    }

    // Each find type with its page options: the preview shown while typing
    // and the bytes the confirmed dialog searches.
    void previewAndPattern_data()
    {
        // Each row gives a find-type index, the page radio to click, the typed text, the expected
        // preview, and the primary and secondary patterns read from the result after confirming.
        QTest::addColumn<int>("findType");
        QTest::addColumn<int>("optionId");  // radio of the page to click, 0: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<Bytes>("primary");
        QTest::addColumn<Bytes>("secondary");
        // Hex tokens are split into pairs and an odd trailing digit is zero-padded. "41 4 2 424"
        // gives 41, 04 and 02, then "424" gives 42 and 04: five bytes in all.
        QTest::newRow("hex groups") << 0 << 0 << "41 4 2 424" << "41 04 02 42 04 " << bytes({0x41, 4, 2, 0x42, 4}) << Bytes();
        // 4660 is 0x1234. Little-endian puts the low byte first, giving preview "3412" and bytes
        // 34 12; the big-endian row that follows gives 12 34.
        QTest::newRow("u16 4660 little") << 4 << 1038 << "4660" << "3412" << bytes({0x34, 0x12}) << Bytes();
        QTest::newRow("u16 4660 big") << 4 << 1039 << "4660" << "1234" << bytes({0x12, 0x34}) << Bytes();
        // A negative value in the unsigned byte type is taken as its two's complement, so -1
        // becomes FF.
        QTest::newRow("u8 -1") << 2 << 0 << "-1" << "FF" << bytes({0xFF}) << Bytes();
        // The 64-bit value 1 in little-endian order is shown as two groups of four bytes, with the
        // 01 first.
        QTest::newRow("u64 1 little") << 8 << 1038 << "1" << "01000000 00000000"
                                      << bytes({1, 0, 0, 0, 0, 0, 0, 0}) << Bytes();
        // 1.5 as an IEEE single is 0x3FC00000. Big-endian writes it most significant byte first.
        QTest::newRow("float 1.5 big") << 10 << 1039 << "1.5" << "3FC00000" << bytes({0x3F, 0xC0, 0, 0}) << Bytes();
        QTest::newRow("text ascii") << 1 << 1035 << "ab" << "61 62 " << bytes({0x61, 0x62}) << Bytes();
        QTest::newRow("text unicode") << 1 << 1036 << "ab" << "61 00 62 00 " << bytes({0x61, 0, 0x62, 0}) << Bytes();
        // "ASCII or Unicode" builds two patterns: the one-byte form as primary and the two-byte
        // little-endian form as secondary. The preview joins them with "|".
        QTest::newRow("text either") << 1 << 1037 << "ab" << "61 62 |61 00 62 00 " << bytes({0x61, 0x62})
                                     << bytes({0x61, 0, 0x62, 0});
        // The ASCII form of a non-ASCII character uses the cp936 code page (D6 D0). The Unicode
        // form is the UTF-16 little-endian code unit 0x4E2D, shown as 2D 4E.
        QTest::newRow("chinese ascii is cp936") << 1 << 1035 << "中" << "D6 D0 " << bytes({0xD6, 0xD0}) << Bytes();
        QTest::newRow("chinese unicode") << 1 << 1036 << "中" << "2D 4E " << bytes({0x2D, 0x4E}) << Bytes();
    }
    void previewAndPattern()
    {
        QFETCH(int, findType);
        QFETCH(int, optionId);
        QFETCH(QString, typed);
        QFETCH(QString, preview);
        QFETCH(Bytes, primary);
        QFETCH(Bytes, secondary);

        auto dialog = openFind();
        // The find type is set before the page option and the text, so the page for that type is
        // on screen when its radio is clicked.
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(findType);
        if (optionId != 0)
            clickOption(dialog.get(), optionId);
        typeInto(dialog.get(), 1028, typed);
        QCOMPARE(previewOf(dialog.get()), preview);

        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // After the accept, findResult() holds the built patterns. Rows with an empty secondary
        // expect no second pattern at all.
        QCOMPARE(dialog->findResult().pattern.primary, primary);
        QCOMPARE(dialog->findResult().pattern.secondary, secondary);
        // A valid row raises no message box.
        QVERIFY(m_messages->shown.empty());
    }

    // The preview follows the text, the type and the page, in any order.
    void previewFollowsEveryChange()
    {
        auto dialog = openFind();
        QComboBox* types = control<QComboBox>(dialog.get(), 1027);
        // Trace of the expected previews. "65" as hex is the single byte 65. As an unsigned byte
        // it is read as decimal 65 = 0x41. As a signed short it shows "4100" little-endian and
        // "0041" big-endian. Backspace leaves "6", giving "0006".
        typeInto(dialog.get(), 1028, QStringLiteral("65"));
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("65 "));
        types->setCurrentIndex(FindUnsignedByte);
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("41"));
        types->setCurrentIndex(FindSignedShort);
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("4100"));
        clickOption(dialog.get(), 1039);
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("0041"));
        QTest::keyClick(control<QComboBox>(dialog.get(), 1028)->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("0006"));
        types->setCurrentIndex(FindText);
        clickOption(dialog.get(), 1036);
        // As Unicode text, '6' is 0x36 followed by a zero high byte.
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("36 00 "));
        // The value page kept its byte order while hidden.
        types->setCurrentIndex(FindUnsignedLong);
        // The big-endian choice made on the short page still applies, so the unsigned long 6 shows
        // "00000006".
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("00000006"));
    }

    void choosingHistoryItemUpdatesPreview()
    {
        // History entries What_0 and What_1 load in order, and What_0 is current on opening, so
        // the preview starts at "41 ". Choosing the second entry must refresh the preview just as
        // typing does.
        m_profile->SetString(kBase, "What_0", "41");
        m_profile->SetString(kBase, "What_1", "42 43");
        auto dialog = openFind();
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("41 "));
        control<QComboBox>(dialog.get(), 1028)->setCurrentIndex(1);
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("42 43 "));
    }

    // Case alternatives only while match case is off.
    void caseAlternatives()
    {
        auto dialog = openFind();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(FindText);
        // Choosing 1037 (ASCII or Unicode) builds both the one-byte and two-byte forms, so each
        // form gets its own case alternative.
        clickOption(dialog.get(), 1037);
        QCheckBox* matchCase = control<QCheckBox>(dialog.get(), 1041);
        QVERIFY(!matchCase->isChecked());
        typeInto(dialog.get(), 1028, QStringLiteral("Ab"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        const SearchPattern& folded = dialog->findResult().pattern;
        // With match case off, typed "Ab" gives the lowercase bytes as primary and secondary and
        // the uppercase bytes as the Alt patterns: 61 62 and 41 42, plus their two-byte forms.
        QCOMPARE(folded.primary, bytes({0x61, 0x62}));
        QCOMPARE(folded.primaryAlt, bytes({0x41, 0x42}));
        QCOMPARE(folded.secondary, bytes({0x61, 0, 0x62, 0}));
        QCOMPARE(folded.secondaryAlt, bytes({0x41, 0, 0x42, 0}));
        // The request records ignoreCase 1 and textKind 2 for the ASCII-or-Unicode choice.
        QCOMPARE(dialog->findResult().request.ignoreCase, 1);
        QCOMPARE(dialog->findResult().request.textKind, 2);

        auto exact = openFind();
        // This dialog has no saved keys, so it opens with the defaults. Clicking 1041 turns match
        // case on; "Ab" is kept as typed (41 62) and no alternatives are built.
        clickOption(exact.get(), 1041);
        typeInto(exact.get(), 1028, QStringLiteral("Ab"));
        QTest::mouseClick(control<QPushButton>(exact.get(), 1), Qt::LeftButton);
        QCOMPARE(exact->findResult().pattern.primary, bytes({0x41, 0x62}));
        QVERIFY(exact->findResult().pattern.primaryAlt.empty());
        QVERIFY(exact->findResult().pattern.secondaryAlt.empty());
        QCOMPARE(exact->findResult().request.ignoreCase, 0);
    }

    void historyPutsCurrentFirstWithoutRepeats()
    {
        // With history x, abc, y and "abc" confirmed through Find All, abc moves to What_0 and its
        // old slot is dropped instead of repeated. The list stays three long, so no What_3
        // appears.
        m_profile->SetString(kBase, "What_0", "x");
        m_profile->SetString(kBase, "What_1", "abc");
        m_profile->SetString(kBase, "What_2", "y");
        auto dialog = openFind();
        QComboBox* what = control<QComboBox>(dialog.get(), 1028);
        QCOMPARE(what->count(), 3);
        QCOMPARE(what->currentText(), QStringLiteral("x"));
        typeInto(dialog.get(), 1028, QStringLiteral("abc"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1029), Qt::LeftButton);
        QCOMPARE(m_profile->GetString(kBase, "What_0"), std::string("abc"));
        QCOMPARE(m_profile->GetString(kBase, "What_1"), std::string("x"));
        QCOMPARE(m_profile->GetString(kBase, "What_2"), std::string("y"));
        QVERIFY(!hasKey(*m_profile, kBase, "What_3"));
    }

    // The history offers its items but never completes what is typed.
    void typingIsNotCompletedFromHistory()
    {
        m_profile->SetString(kBase, "What_0", "abc");
        auto dialog = openFind();
        // Completion works on the focused field of the active window only.
        QApplication::setActiveWindow(dialog.get());
        // The line edit is focused first, because that is the condition under which a completer
        // would act if the box had one.
        control<QComboBox>(dialog.get(), 1028)->lineEdit()->setFocus();
        typeInto(dialog.get(), 1028, QStringLiteral("ab"));
        // Had the box completed "ab" to "abc", the preview would show other bytes. "AB " holds
        // only the two typed digits, written in upper case.
        QCOMPARE(previewOf(dialog.get()), QStringLiteral("AB "));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        QCOMPARE(dialog->findResult().pattern.primary, bytes({0xAB}));
        // The newly typed "ab" goes first and the old "abc" stays as a separate entry behind it.
        QCOMPARE(m_profile->GetString(kBase, "What_0"), std::string("ab"));
        QCOMPARE(m_profile->GetString(kBase, "What_1"), std::string("abc"));
    }

    void historyKeepsTenAndStopsAtFirstEmpty()
    {
        // Fills all ten slots, What_0 to What_9.
        for (int i = 0; i < 10; ++i)
            m_profile->SetString(kBase, "What_" + std::to_string(i), "t" + std::to_string(i));
        auto full = openFind();
        QCOMPARE(control<QComboBox>(full.get(), 1028)->count(), 10);
        typeInto(full.get(), 1028, QStringLiteral("ae"));
        QTest::mouseClick(control<QPushButton>(full.get(), 1), Qt::LeftButton);
        // Confirming "ae" pushes t0 to t8 down one slot and t9 falls off. What_9 then holds t8,
        // and no What_10 is written.
        QCOMPARE(m_profile->GetString(kBase, "What_0"), std::string("ae"));
        QCOMPARE(m_profile->GetString(kBase, "What_9"), std::string("t8"));
        QVERIFY(!hasKey(*m_profile, kBase, "What_10"));

        // An empty value ends the list even when later keys hold texts.
        m_profile->SetString(kBase, "What_1", "");
        auto gap = openFind();
        // With What_1 empty, loading stops after What_0 even though What_2 to What_9 still hold
        // texts.
        QCOMPARE(control<QComboBox>(gap.get(), 1028)->count(), 1);
    }

    // Nothing that yields bytes: warning 61530, the dialog stays open, the
    // history has already taken the (empty) text first.
    void emptyPatternWarnsAndStaysOpen_data()
    {
        QTest::addColumn<int>("findType");
        QTest::addColumn<QString>("typed");
        // The rows cover no text at all, only blanks under hex, and empty text. Each of them
        // yields zero bytes.
        QTest::newRow("nothing typed") << 0 << QString();
        QTest::newRow("blanks as hex") << 0 << QStringLiteral("   ");
        QTest::newRow("empty text") << 1 << QString();
    }
    void emptyPatternWarnsAndStaysOpen()
    {
        QFETCH(int, findType);
        QFETCH(QString, typed);
        m_profile->SetString(kBase, "What_0", "old");
        auto dialog = openFind();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(findType);
        typeInto(dialog.get(), 1028, typed);
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        // Exactly one warning is recorded, with the text loaded for msg::EnterFindData and the
        // title "Warning".
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, loadString(msg::EnterFindData));
        QCOMPARE(m_messages->shown[0].title, std::string("Warning"));
        QVERIFY(dialog->isVisible());
        // The dialog was neither accepted nor closed, so result() still holds QDialog's initial
        // Rejected value.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // The profile keeps values without surrounding blanks.
        QCOMPARE(m_profile->GetString(kBase, "What_0"), typed.trimmed().toStdString());
        QCOMPARE(m_profile->GetString(kBase, "What_1"), std::string("old"));

        // The user fixes the text and confirms again.
        typeInto(dialog.get(), 1028, QStringLiteral("1"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The count stays at one, so the second confirmation raised no further message.
        QCOMPARE(m_messages->shown.size(), size_t(1));
    }

    // What the type does not take is shown in the preview as typed, and
    // refused when confirmed: a message with the reason, the dialog open,
    // nothing to search. Fixing the text and confirming again goes on.
    void refusedTextWarnsAndStaysOpen_data()
    {
        QTest::addColumn<int>("findType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fixed");
        // 300 is 0x12C. The preview shows only the low byte 2C, but confirming refuses the value
        // as out of range for an unsigned byte.
        QTest::newRow("u8 300")
            << 2 << "300" << "2C"
            << QString::fromStdString(formatStringId(msg::NumberOutOfRange, "300", findTypeName(2))) << "44";
        // "x9" has no leading digits, so the preview shows 00 and confirming reports it as not a
        // number.
        QTest::newRow("s8 not a number")
            << 3 << "x9" << "00" << QString::fromStdString(formatStringId(msg::NotANumber, "x9")) << "9";
        // "1x" previews its leading 1 as a little-endian short (0100) but is refused whole because
        // of the trailing character.
        QTest::newRow("u16 junk after")
            << 4 << "1x" << "0100" << QString::fromStdString(formatStringId(msg::NotANumber, "1x")) << "1";
        // 1e39 exceeds the single-precision range. The preview shows the bits of infinity,
        // 0x7F800000, in little-endian order as 0000807F; confirming refuses it, while 1e38 fits.
        QTest::newRow("float too large") << 10 << "1e39" << "0000807F"
                                         << QString::fromStdString(formatStringId(msg::NumberOutOfRange, "1e39", findTypeName(10)))
                                         << "1e38";
    }
    void refusedTextWarnsAndStaysOpen()
    {
        QFETCH(int, findType);
        QFETCH(QString, typed);
        QFETCH(QString, preview);
        QFETCH(QString, message);
        QFETCH(QString, fixed);
        auto dialog = openFind();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(findType);
        typeInto(dialog.get(), 1028, typed);
        QCOMPARE(previewOf(dialog.get()), preview);
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(m_messages->shown[0].text), message);
        QCOMPARE(m_messages->shown[0].title, std::string("Warning"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // A refused confirmation leaves the primary pattern empty, so there is nothing to search.
        QVERIFY(dialog->findResult().pattern.primary.empty());

        typeInto(dialog.get(), 1028, fixed);
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_messages->shown.size(), size_t(1));
    }

    // A replacement the find type does not take is refused the same way.
    void refusedReplacementWarnsAndStaysOpen()
    {
        auto dialog = openReplace();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(FindUnsignedShort);
        typeInto(dialog.get(), 1028, QStringLiteral("1"));
        // 70000 exceeds an unsigned short's 65535, so the replacement is refused even though the
        // find text "1" is valid. The message names type index 4.
        typeInto(dialog.get(), 1044, QStringLiteral("70000"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1029), Qt::LeftButton);
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].text, formatStringId(msg::NumberOutOfRange, "70000", findTypeName(4)));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // The refusal also leaves the replacement empty.
        QVERIFY(dialog->findResult().replacement.empty());

        typeInto(dialog.get(), 1044, QStringLiteral("-1"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1029), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // "-1" as an unsigned short becomes its two's complement, FF FF.
        QCOMPARE(dialog->findResult().replacement, bytes({0xFF, 0xFF}));
    }

    // The dialog opens ready for typing: the focus in the find-what box with
    // the remembered text selected.
    void opensWithTheFocusInTheFindWhatBox_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("find") << false;
        QTest::newRow("replace") << true;
    }
    void opensWithTheFocusInTheFindWhatBox()
    {
        // This runs for both forms because the Replace form has a second editable box; the focus
        // must still land in the find-what box, not the replace-with box.
        QFETCH(bool, replace);
        m_profile->SetString(kBase, "What_0", "41 42");
        auto dialog = replace ? openReplace() : openFind();
        QApplication::setActiveWindow(dialog.get());
        // The focus checks need an active window, and the wait fails the test if the window never
        // becomes active.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QLineEdit* what = control<QComboBox>(dialog.get(), 1028)->lineEdit();
        // An editable combo box takes the focus for its line edit.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(control<QComboBox>(dialog.get(), 1028)));
        // The whole remembered text is selected, so the first key typed replaces it.
        QCOMPARE(what->selectedText(), QStringLiteral("41 42"));
        // A dialog: a title and a close button, nothing to minimise or maximise.
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // While the find type is hexadecimal both boxes take only hexadecimal
    // digits and blanks as they are typed; other types take any text.
    void hexadecimalBoxesTakeOnlyDigitsAndBlanks_data()
    {
        QTest::addColumn<int>("findType");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Of "GLIBC_2" only B, C and 2 are kept; the other letters and the underscore are dropped
        // as they are typed.
        QTest::newRow("find what, hex") << 0 << 1028 << "GLIBC_2" << "BC2";
        QTest::newRow("find what, hex digits of both cases") << 0 << 1028 << "de AD 0f" << "de AD 0f";
        // In "0x7f, 80" the x and the comma are dropped, leaving "07f 80".
        QTest::newRow("replace with, hex") << 0 << 1044 << "0x7f, 80" << "07f 80";
        QTest::newRow("find what, text") << 1 << 1028 << "GLIBC_2" << "GLIBC_2";
        QTest::newRow("replace with, text") << 1 << 1044 << "GLIBC_2" << "GLIBC_2";
        // Value types are not filtered while typing. "-12" is shown unchanged and is only checked
        // on confirming.
        QTest::newRow("find what, a value") << 4 << 1028 << "-12" << "-12";
    }
    void hexadecimalBoxesTakeOnlyDigitsAndBlanks()
    {
        QFETCH(int, findType);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The Replace form is used so that both box 1028 and box 1044 exist for the rows.
        auto dialog = openReplace();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(findType);
        typeInto(dialog.get(), box, typed);
        QCOMPARE(control<QComboBox>(dialog.get(), box)->currentText(), shown);
    }

    // A paste with other characters is refused whole; a text of another type
    // from the history stays and can be corrected key by key.
    void pastesAndOldTextsInAHexadecimalBox()
    {
        m_profile->SetString(kBase, "What_0", "xyz");
        auto dialog = openFind();
        QLineEdit* what = control<QComboBox>(dialog.get(), 1028)->lineEdit();
        // The dialog opens with find type 0, the hexadecimal type, yet the history text "xyz" is
        // loaded unchanged.
        QCOMPARE(what->text(), QStringLiteral("xyz"));
        what->end(false);
        QTest::keyClicks(what, QStringLiteral("4q"));
        // Of "4q" only the 4 is taken. The filter applies to new keys and does not reject the
        // letters already present.
        QCOMPARE(what->text(), QStringLiteral("xyz4"));
        QTest::keyClick(what, Qt::Key_Home);
        QTest::keyClick(what, Qt::Key_Delete);
        // Home then Delete removes the x, so the old text can still be edited.
        QCOMPARE(what->text(), QStringLiteral("yz4"));

        what->clear();
        QApplication::clipboard()->setText(QStringLiteral("0x41"));
        what->paste();
        // "0x41" contains an x, so the whole paste is refused and the box stays empty; it does not
        // keep the 041 that per-character filtering would leave.
        QCOMPARE(what->text(), QString());
        QApplication::clipboard()->setText(QStringLiteral("41 42"));
        what->paste();
        QCOMPARE(what->text(), QStringLiteral("41 42"));
    }

    void keysReadOnOpening()
    {
        // Keys set before opening: type 1, direction 0, replace type 1, Asc 2, IgnoreCase 0,
        // Endian 1. The checks below show which control each key selects.
        m_profile->SetInt(kBase, "FindType", 1);
        m_profile->SetInt(kBase, "Direction", 0);
        m_profile->SetInt(kBase, "ReplaceType", 1);
        m_profile->SetInt(kText, "Asc", 2);
        m_profile->SetInt(kText, "IgnoreCase", 0);
        m_profile->SetInt(kValue, "Endian", 1);
        auto dialog = openReplace();
        QCOMPARE(control<QComboBox>(dialog.get(), 1027)->currentIndex(), 1);
        // The text page has the object name id145 and is also found by control id 145.
        QCOMPARE(dialog->currentPage()->objectName(), QStringLiteral("id145"));
        // Asc 2 selects 1037, IgnoreCase 0 checks match case 1041, Direction 0 selects 1030, and
        // Endian 1 selects 1039.
        QVERIFY(control<QRadioButton>(dialog.get(), 1037)->isChecked());
        QVERIFY(control<QCheckBox>(dialog.get(), 1041)->isChecked());
        QVERIFY(control<QRadioButton>(dialog.get(), 1030)->isChecked());
        QVERIFY(control<QRadioButton>(dialog.get(), 1039)->isChecked());
        QCOMPARE(control<QComboBox>(dialog.get(), 1080)->currentIndex(), 1);
        // The replace type is visible because the text kind is ASCII or Unicode.
        QVERIFY(control<QComboBox>(dialog.get(), 1080)->isVisible());
        // Only the page of the current type is shown.
        QVERIFY(control<QWidget>(dialog.get(), 145)->isVisible());
        QVERIFY(!control<QWidget>(dialog.get(), 144)->isVisible());
        QVERIFY(!control<QWidget>(dialog.get(), 146)->isVisible());

        // Values no control offers open as the defaults.
        m_profile->SetInt(kBase, "FindType", 4294967297);  // 2^32 + 1
        m_profile->SetInt(kText, "Asc", 7);
        auto odd = openFind();
        // 2^32 + 1 is outside the int range. Truncated to 32 bits it would read as 1, the text
        // type, yet the dialog opens at type 0, so the out-of-range value falls back to the
        // default.
        QCOMPARE(control<QComboBox>(odd.get(), 1027)->currentIndex(), 0);
        // Asc 7 matches no radio, so the ASCII radio 1035 is chosen.
        QVERIFY(control<QRadioButton>(odd.get(), 1035)->isChecked());
    }

    void defaultsWithoutProfile()
    {
        // A null profile is accepted. The dialog opens with the defaults: type 0, direction down,
        // ASCII, match case off, and little-endian 1038.
        CFindBaseDialog dialog(nullptr, nullptr, CFindBaseDialog::replaceForm());
        QCOMPARE(control<QComboBox>(&dialog, 1027)->currentIndex(), 0);
        QVERIFY(control<QRadioButton>(&dialog, 1031)->isChecked());
        QVERIFY(control<QRadioButton>(&dialog, 1035)->isChecked());
        QVERIFY(!control<QCheckBox>(&dialog, 1041)->isChecked());
        QVERIFY(control<QRadioButton>(&dialog, 1038)->isChecked());
        typeInto(&dialog, 1028, QStringLiteral("0a"));
        // confirm(false) is called directly instead of clicking a button. "0a" then builds the
        // single byte 0A with no profile to write.
        dialog.confirm(false);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.findResult().pattern.primary, bytes({0x0A}));
    }

    // Confirming writes the dialog's keys and those of the shown page only.
    void keysWrittenOnConfirming_data()
    {
        QTest::addColumn<int>("findType");
        QTest::addColumn<bool>("textKeys");
        QTest::addColumn<bool>("valueKeys");
        // The rows pick a find type whose page is hex (0), text (1) or a value type (7).
        QTest::newRow("hex page") << 0 << false << false;
        QTest::newRow("text page") << 1 << true << false;
        QTest::newRow("value page") << 7 << false << true;
    }
    void keysWrittenOnConfirming()
    {
        QFETCH(int, findType);
        QFETCH(bool, textKeys);
        QFETCH(bool, valueKeys);
        auto dialog = openFind();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(findType);
        // All four options are clicked whatever the type, including those on pages that are not
        // shown. The expected keys show that only the shown page's options are written.
        clickOption(dialog.get(), 1030);
        clickOption(dialog.get(), 1036);
        clickOption(dialog.get(), 1041);
        clickOption(dialog.get(), 1039);
        typeInto(dialog.get(), 1028, QStringLiteral("12"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));

        const FindRequest& request = dialog->findResult().request;
        // Direction 0 follows the up radio 1030. all stays 0 because the plain find button was
        // used.
        QCOMPARE(request.direction, 0);
        QCOMPARE(request.all, 0);
        // textKind is -1 outside the text page; on the text page, after choosing 1036, it is 0.
        QCOMPARE(request.textKind, findType == 1 ? 0 : -1);
        // The request carries bigEndian 1 only when the value page is the one shown.
        QCOMPARE(request.bigEndian, valueKeys ? 1 : 0);
        // The -5 fallback tells a missing key apart from a stored 0.
        QCOMPARE(m_profile->GetInt(kBase, "FindType", -5), int64_t(findType));
        QCOMPARE(m_profile->GetInt(kBase, "Direction", -5), int64_t(0));
        QCOMPARE(hasKey(*m_profile, kText, "Asc"), textKeys);
        QCOMPARE(hasKey(*m_profile, kText, "IgnoreCase"), textKeys);
        QCOMPARE(hasKey(*m_profile, kValue, "Endian"), valueKeys);
        if (textKeys) {
            // Asc is 0 after choosing 1036, and IgnoreCase is 0 because match case was turned on.
            QCOMPARE(m_profile->GetInt(kText, "Asc", -5), int64_t(0));
            QCOMPARE(m_profile->GetInt(kText, "IgnoreCase", -5), int64_t(0));
        }
        if (valueKeys)
            QCOMPARE(m_profile->GetInt(kValue, "Endian", -5), int64_t(1));
        // A Find dialog writes neither the replace type nor the replace history.
        QVERIFY(!hasKey(*m_profile, kBase, "ReplaceType"));
        QVERIFY(!hasKey(*m_profile, kBase, "ReplaceWhat_0"));
    }

    // Find all writes Direction but leaves the request's direction alone.
    void findAllButton()
    {
        auto dialog = openFind();
        clickOption(dialog.get(), 1030);
        typeInto(dialog.get(), 1028, QStringLiteral("ff"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 1029), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->findResult().request.all, 1);
        // The request keeps direction 1 although the up radio was chosen, while the profile stores
        // Direction 0.
        QCOMPARE(dialog->findResult().request.direction, 1);
        QCOMPARE(dialog->findResult().request.replaceAll, 0);
        QCOMPARE(m_profile->GetInt(kBase, "Direction", -5), int64_t(0));
    }

    void cancelWritesNothing()
    {
        m_profile->SetString(kBase, "What_0", "x");
        // The snapshot is taken after seeding the history, so the compare covers every key and the
        // file's layout.
        const QByteArray before = iniText();
        auto dialog = openReplace();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(FindText);
        clickOption(dialog.get(), 1037);
        typeInto(dialog.get(), 1028, QStringLiteral("abc"));
        typeInto(dialog.get(), 1044, QStringLiteral("def"));
        QTest::mouseClick(control<QPushButton>(dialog.get(), 2), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // No change made before Cancel is written: not the type, the text kind, the find-what text
        // or the replace-with text.
        QCOMPARE(iniText(), before);
    }

    void replaceTypeOnlyForEitherKind()
    {
        auto dialog = openReplace();
        QComboBox* replaceType = control<QComboBox>(dialog.get(), 1080);
        QLabel* label = control<QLabel>(dialog.get(), 1136);
        QComboBox* types = control<QComboBox>(dialog.get(), 1027);
        typeInto(dialog.get(), 1044, QStringLiteral("ab"));
        // With the default hex type, the replace-type combo is hidden.
        QVERIFY(!replaceType->isVisible());

        types->setCurrentIndex(FindText);  // ASCII by default
        QVERIFY(!replaceType->isVisible() && !label->isVisible());
        // The text page defaults to ASCII, so the replace preview shows the one-byte form.
        QCOMPARE(previewOf(dialog.get(), 1045), QStringLiteral("61 62 "));
        clickOption(dialog.get(), 1037);
        QVERIFY(replaceType->isVisible() && label->isVisible());
        // Unicode is the first replace type; the preview follows the list.
        QCOMPARE(previewOf(dialog.get(), 1045), QStringLiteral("61 00 62 00 "));
        replaceType->setCurrentIndex(1);
        QCOMPARE(previewOf(dialog.get(), 1045), QStringLiteral("61 62 "));
        clickOption(dialog.get(), 1036);
        QVERIFY(!replaceType->isVisible() && !label->isVisible());
        QCOMPARE(previewOf(dialog.get(), 1045), QStringLiteral("61 00 62 00 "));
        clickOption(dialog.get(), 1037);
        QVERIFY(replaceType->isVisible());
        types->setCurrentIndex(FindUnsignedByte);
        QVERIFY(!replaceType->isVisible());
        // The text "ab" is not a number for the unsigned byte type, so the replace preview shows
        // 00.
        QCOMPARE(previewOf(dialog.get(), 1045), QStringLiteral("00"));
    }

    void replaceResultAndKeys_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("with");
        QTest::addColumn<Bytes>("replacement");
        QTest::newRow("replace") << 1 << "7a 7b" << bytes({0x7A, 0x7B});
        QTest::newRow("replace all") << 1029 << "7a 7b" << bytes({0x7A, 0x7B});
        // An empty replacement is accepted and gives no bytes. The empty text still becomes the
        // newest replace history entry, pushing "old" to ReplaceWhat_1.
        QTest::newRow("empty replacement deletes") << 1 << "" << Bytes();
    }
    void replaceResultAndKeys()
    {
        QFETCH(int, button);
        QFETCH(QString, with);
        QFETCH(Bytes, replacement);
        m_profile->SetString(kBase, "ReplaceWhat_0", "old");
        auto dialog = openReplace();
        // ReplaceWhat_0 fills the replace-with box on opening.
        QCOMPARE(control<QComboBox>(dialog.get(), 1044)->currentText(), QStringLiteral("old"));
        typeInto(dialog.get(), 1028, QStringLiteral("41"));
        typeInto(dialog.get(), 1044, with);
        QTest::mouseClick(control<QPushButton>(dialog.get(), button), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const FindDialogResult& result = dialog->findResult();
        QCOMPARE(result.replacement, replacement);
        // Replace All sets both replaceAll and all; plain Replace sets neither.
        QCOMPARE(result.request.replaceAll, button == 1029 ? 1 : 0);
        QCOMPARE(result.request.all, button == 1029 ? 1 : 0);
        QCOMPARE(m_profile->GetString(kBase, "ReplaceWhat_0"), with.toStdString());
        QCOMPARE(m_profile->GetString(kBase, "ReplaceWhat_1"), std::string("old"));
        // ReplaceType 0 is written even though the find type is hex and the combo is hidden.
        QCOMPARE(m_profile->GetInt(kBase, "ReplaceType", -5), int64_t(0));
        // Confirming a replace also writes the find-what history.
        QCOMPARE(m_profile->GetString(kBase, "What_0"), std::string("41"));
    }

    // Enter and Escape inside a page neither confirm nor cancel; Enter in
    // the find-what box confirms with the default button.
    void enterAndEscapeInsidePage()
    {
        auto dialog = openFind();
        control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(FindText);
        typeInto(dialog.get(), 1028, QStringLiteral("a"));
        QCheckBox* matchCase = control<QCheckBox>(dialog.get(), 1041);
        // Return and Escape are sent to the match-case box on the text page.
        matchCase->setFocus();
        QTest::keyClick(matchCase, Qt::Key_Return);
        QTest::keyClick(matchCase, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // No What_0 key shows that nothing was confirmed, since confirming writes the history
        // before closing.
        QVERIFY(!hasKey(*m_profile, kBase, "What_0"));

        // Return in the find-what box triggers the default button, which confirms.
        QTest::keyClick(control<QComboBox>(dialog.get(), 1028)->lineEdit(), Qt::Key_Return);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->findResult().pattern.primary, bytes({0x61}));
    }

    // The entry points show the modal dialogs and hand back what they built.
    void entryPointsRunModally()
    {
        FindDialogResult result;
        // The driver's callback runs on the modal dialog while the entry point waits in it. The
        // tests read opened as the number of dialogs the driver handled.
        ModalDriver confirm([](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id147"));
            typeInto(dialog, 1028, QStringLiteral("de ad"));
            typeInto(dialog, 1044, QStringLiteral("be ef"));
            QTest::mouseClick(control<QPushButton>(dialog, 1029), Qt::LeftButton);
        });
        // execReplaceDialog returns true on confirmation and fills result with the patterns and
        // the request.
        QVERIFY(execReplaceDialog(nullptr, m_profile.get(), result));
        QCOMPARE(confirm.opened, 1);
        QCOMPARE(result.pattern.primary, bytes({0xDE, 0xAD}));
        QCOMPARE(result.replacement, bytes({0xBE, 0xEF}));
        QCOMPARE(result.request.replaceAll, 1);

        ModalDriver cancel([](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("id142"));
            // The Find dialog opens with "de ad", the find-what text that the Replace dialog just
            // wrote to the shared history.
            QCOMPARE(control<QComboBox>(dialog, 1028)->currentText(), QStringLiteral("de ad"));
            QTest::mouseClick(control<QPushButton>(dialog, 2), Qt::LeftButton);
        });
        FindDialogResult untouched;
        // Cancelling makes execFindDialog return false.
        QVERIFY(!execFindDialog(nullptr, m_profile.get(), untouched));
        QCOMPARE(cancel.opened, 1);
    }

    // The check box remembers yes for its direction only; Cancel answers no
    // and remembers nothing.
    void wrapQuestionPerDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("bit");
        // Direction 0 (up) asks WrapToEndQuestion and remembers bit 1; direction 1 (down) asks
        // WrapToStartQuestion and remembers bit 2.
        QTest::newRow("up") << 0 << msg::WrapToEndQuestion << 1;
        QTest::newRow("down") << 1 << msg::WrapToStartQuestion << 2;
    }
    void wrapQuestionPerDirection()
    {
        QFETCH(int, direction);
        QFETCH(int, text);
        QFETCH(int, bit);
        // One question object serves every step, so each ask depends on what the earlier steps
        // wrote to the profile.
        WrapQuestionDialog question(nullptr, m_profile.get());

        {
            ModalDriver cancel([&](QDialog* dialog) {
                QCOMPARE(dialog->objectName(), QStringLiteral("id149"));
                QCOMPARE(dialog->windowTitle(), QStringLiteral("警告"));
                QCOMPARE(control<QLabel>(dialog, 1046)->text(), QString::fromStdString(loadString(text)));
                QCOMPARE(control<QCheckBox>(dialog, 1033)->text(), QStringLiteral("不要再显示此消息"));
                QCOMPARE(control<QPushButton>(dialog, 1)->text(), QStringLiteral("确定"));
                QCOMPARE(control<QPushButton>(dialog, 2)->text(), QStringLiteral("取消"));
                // The box is ticked before Cancel, yet no UnShow key is stored afterwards.
                clickOption(dialog, 1033);
                QTest::mouseClick(control<QPushButton>(dialog, 2), Qt::LeftButton);
            });
            QVERIFY(!question.ask(direction));
            QCOMPARE(cancel.opened, 1);
            QVERIFY(!hasKey(*m_profile, kWarn, "UnShow"));
        }
        {
            ModalDriver plainOk([](QDialog* dialog) { QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton); });
            // OK with the box unticked answers yes and stores nothing.
            QVERIFY(question.ask(direction));
            QCOMPARE(plainOk.opened, 1);
            QVERIFY(!hasKey(*m_profile, kWarn, "UnShow"));
        }
        {
            ModalDriver remember([](QDialog* dialog) {
                clickOption(dialog, 1033);
                QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
            });
            QVERIFY(question.ask(direction));
            QCOMPARE(remember.opened, 1);
            // OK with the box ticked stores this direction's bit in UnShow.
            QCOMPARE(m_profile->GetInt(kWarn, "UnShow", 0), int64_t(bit));
        }
        {
            ModalDriver none([](QDialog* dialog) { dialog->reject(); });
            // With the bit set, ask answers yes without showing the dialog. The driver handles
            // none; had its reject run, the answer would have been no.
            QVERIFY(question.ask(direction));
            QCOMPARE(none.opened, 0);
        }
        {
            // The other direction still asks; remembering it keeps both bits.
            ModalDriver other([&](QDialog* dialog) {
                const int otherText = text == msg::WrapToEndQuestion ? msg::WrapToStartQuestion : msg::WrapToEndQuestion;
                QCOMPARE(control<QLabel>(dialog, 1046)->text(), QString::fromStdString(loadString(otherText)));
                clickOption(dialog, 1033);
                QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
            });
            // 1 - direction swaps 0 and 1. Remembering the other direction keeps the first bit as
            // well, so 1 and 2 together give 3.
            QVERIFY(question.ask(1 - direction));
            QCOMPARE(other.opened, 1);
            QCOMPARE(m_profile->GetInt(kWarn, "UnShow", 0), int64_t(3));
        }
    }

    // Not a test: with DRAVIK_SHOT_DIR set, pictures of the dialogs for a
    // person to look at.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("DRAVIK_SHOT_DIR");
        // The test is skipped unless the environment variable names a folder for the pictures.
        if (folder.isEmpty())
            QSKIP("DRAVIK_SHOT_DIR not set");
        const struct {
            const char* name;
            int findType;
            const char* typed;
        } pages[] = {{"hex", FindHex, "41 42 43"}, {"text", FindText, "Hello 中文"}, {"value", FindUnsignedShort, "4660"}};
        for (bool replace : {false, true}) {
            for (const auto& page : pages) {
                auto dialog = replace ? openReplace() : openFind();
                control<QComboBox>(dialog.get(), 1027)->setCurrentIndex(page.findType);
                // In the Replace pictures of the text page, the ASCII-or-Unicode radio is chosen
                // so that the replace-type combo appears.
                if (page.findType == FindText && replace)
                    clickOption(dialog.get(), 1037);
                typeInto(dialog.get(), 1028, QString::fromUtf8(page.typed));
                if (replace)
                    typeInto(dialog.get(), 1044, QStringLiteral("1"));
                // The names take the form "find-hex.png" and "replace-value.png".
                const QString name = QStringLiteral("%1-%2.png").arg(replace ? "replace" : "find", page.name);
                QVERIFY(dialog->grab().save(QDir(folder).filePath(name)));
            }
        }
        // The profile is empty in this test, so no bit is set and the question is shown.
        WrapQuestionDialog question(nullptr, m_profile.get());
        ModalDriver shoot([&](QDialog* dialog) {
            QVERIFY(dialog->grab().save(QDir(folder).filePath(QStringLiteral("wrap.png"))));
            dialog->reject();
        });
        // Asks for direction 1. The driver saves the picture and rejects, and the answer is
        // ignored.
        question.ask(1);
    }
};

DRAVIK_GUI_TEST_MAIN(FindDialogsTest)
#include "tst_finddialogs.moc"
