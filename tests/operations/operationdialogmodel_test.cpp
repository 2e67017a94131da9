// The operation dialog apart from its widgets: the types it offers, the
// controls it enables, the operand text through type and base changes, and
// what a confirmed text hands back or why it is refused.

// own
#include "operations/operationdialogmodel.h"
#include "tests/support/languageguard.h"
#include "operations/operationids.h"
#include "operations/operationtable.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"
#include "tests/operations/hexbytes.h"

// third party
#include <gtest/gtest.h>

namespace {

// A function-local static, built on first use, so every dialog in these tests is made from the
// same table.
const OperationTable& table()
{
    static const OperationTable operations;
    return operations;
}

// The dialog as the menu command for the operation opens it.
OperationDialogModel dialogFor(int nameId, bool selectionExists = true)
{
    // The description id comes from the menu entry. Without an entry the name id stands in for it
    // after recording a failure, so the test can go on.
    for (const OperationIds::MenuEntry& entry : OperationIds::kMenu)
        if (entry.nameId == nameId)
            return OperationDialogModel(table(), entry.nameId, entry.descriptionId, selectionExists);
    ADD_FAILURE() << "no menu entry for " << nameId;
    return OperationDialogModel(table(), nameId, nameId, selectionExists);
}

// Matches the dialog's displayed names against the string table, so the index follows the dialog's
// own type list, not table positions. An absent type records a failure and falls back to 0.
int indexOfType(const OperationDialogModel& dialog, int typeId)
{
    const std::vector<std::string> names = dialog.typeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == loadString(typeId))
            return static_cast<int>(i);
    ADD_FAILURE() << "type " << typeId << " not offered";
    return 0;
}

TEST(OperationDialog, OpensWithTheOperationsTypesInTableOrder)
{
    OperationDialogModel add = dialogFor(msg::OperationAdd);
    EXPECT_EQ(add.caption(), "操作 - add");
    EXPECT_EQ(add.description(), "替换数据: data=data+value");
    // Type names are literal text of the language the tests run in. ByteSwap offers just the three
    // types the table holds for it.
    const std::vector<std::string> expected = {"无符号的字节", "无符号短", "无符号长整型", "unsigned quad",
                                               "signed byte",  "signed short", "signed long", "signed quad",
                                               "float",        "double"};
    EXPECT_EQ(add.typeNames(), expected);
    EXPECT_EQ(add.typeIndex(), 0);
    EXPECT_EQ(add.base(), OperationDialogModel::Base::Decimal);
    EXPECT_FALSE(add.bigEndian());

    const std::vector<std::string> swapTypes = {"无符号短", "无符号长整型", "unsigned quad"};
    EXPECT_EQ(dialogFor(msg::OperationByteSwap).typeNames(), swapTypes);
}

TEST(OperationDialog, CaptionInEnglish)
{
    LanguageGuard english(UiLanguage::English);
    // The expected caption is built from the loaded operation name, so it follows the switched
    // language.
    EXPECT_EQ(dialogFor(msg::OperationAdd).caption(), "Operation - " + loadString(msg::OperationAdd));
}

TEST(OperationDialog, ScopeFollowsTheSelection)
{
    OperationDialogModel with = dialogFor(msg::OperationXor, true);
    EXPECT_TRUE(with.selectionEnabled());
    EXPECT_EQ(with.scope(), OperationDialogModel::Scope::Selection);

    OperationDialogModel without = dialogFor(msg::OperationXor, false);
    EXPECT_FALSE(without.selectionEnabled());
    EXPECT_EQ(without.scope(), OperationDialogModel::Scope::WholeFile);
    // Without a selection, Selection cannot be chosen, and a confirmed choice reports the whole
    // file.
    without.setScope(OperationDialogModel::Scope::Selection);
    EXPECT_EQ(without.scope(), OperationDialogModel::Scope::WholeFile);
    OperationChoice choice;
    EXPECT_EQ(without.confirm("1", choice), "");
    EXPECT_FALSE(choice.selectionOnly);
}

// Operations without an operand disable it and confirm with an empty text;
// one-byte types disable the byte order and keep it little-endian.
TEST(OperationDialog, ControlsFollowTheType)
{
    // These six operations take no operand. Confirm accepts empty text, and the choice points at
    // the very operation the dialog has selected, compared by address.
    for (int nameId : {msg::OperationInvertBits, msg::OperationByteSwap, msg::OperationChangeSign,
                       msg::OperationInvertCase, msg::OperationLowerCase, msg::OperationUpperCase}) {
        OperationDialogModel dialog = dialogFor(nameId);
        EXPECT_FALSE(dialog.operandEnabled()) << nameId;
        OperationChoice choice;
        EXPECT_EQ(dialog.confirm("", choice), "") << nameId;
        EXPECT_EQ(choice.operation, &dialog.selectedOperation());
    }
    OperationDialogModel add = dialogFor(msg::OperationAdd);
    EXPECT_TRUE(add.operandEnabled());
    // The first type is the unsigned byte, so the byte order is disabled and setBigEndian is
    // ignored. Switching to a one-byte type later drops back to little-endian.
    EXPECT_FALSE(add.byteOrderEnabled());
    add.setBigEndian(true);
    EXPECT_FALSE(add.bigEndian());
    add.chooseType(indexOfType(add, msg::TypeUnsignedLong), "");
    EXPECT_TRUE(add.byteOrderEnabled());
    add.setBigEndian(true);
    EXPECT_TRUE(add.bigEndian());
    add.chooseType(indexOfType(add, msg::TypeSignedByte), "");
    EXPECT_FALSE(add.bigEndian());
}

TEST(OperationDialog, BaseSwitchRewritesTheValue)
{
    OperationDialogModel add = dialogFor(msg::OperationAdd);
    // chooseBase returns the text to show. Choosing the base already in use leaves the text alone,
    // and blank text stays blank.
    EXPECT_EQ(add.chooseBase(OperationDialogModel::Base::Hex, "255"), "FF");
    EXPECT_EQ(add.chooseBase(OperationDialogModel::Base::Hex, "FF"), "FF");  // already hex
    EXPECT_EQ(add.chooseBase(OperationDialogModel::Base::Decimal, "FF"), "255");
    EXPECT_EQ(add.chooseBase(OperationDialogModel::Base::Hex, "  "), "  ");

    // Decimal is chosen first so that "1.5" is read as a decimal value when the float switches to
    // hex, where it becomes its bit pattern.
    add.chooseBase(OperationDialogModel::Base::Decimal, "");
    add.chooseType(indexOfType(add, msg::TypeFloat), "");
    EXPECT_EQ(add.chooseBase(OperationDialogModel::Base::Hex, "1.5"), "3FC00000");
}

TEST(OperationDialog, TypeChangeKeepsWhatTheNewTypeHolds)
{
    OperationDialogModel add = dialogFor(msg::OperationAdd);
    const int shortType = indexOfType(add, msg::TypeUnsignedShort);
    // The text is rewritten for the new type: 300 fits a short, but as a byte it wraps to 300 -
    // 256 = 44. Empty text stays empty.
    EXPECT_EQ(add.chooseType(shortType, "300"), "300");
    EXPECT_EQ(add.chooseType(indexOfType(add, msg::TypeUnsignedByte), "300"), "44");
    EXPECT_EQ(add.chooseType(shortType, ""), "");
}

struct ConfirmCase {
    const char* name;
    int nameId;
    int typeId;
    bool hex;
    const char* text;
    const char* operand;  // the 8 operand bytes when accepted
    const char* refusal;  // the message shown instead, empty when accepted
};

void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class OperationDialogConfirm : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(OperationDialogConfirm, AcceptsOnlyWholeValues)
{
    const ConfirmCase& c = GetParam();
    OperationDialogModel dialog = dialogFor(c.nameId);
    dialog.chooseType(indexOfType(dialog, c.typeId), "");
    if (c.hex)
        dialog.chooseBase(OperationDialogModel::Base::Hex, "");
    OperationChoice choice;
    const std::string refusal = dialog.confirm(c.text, choice);
    EXPECT_EQ(refusal, c.refusal);
    if (refusal.empty()) {
        EXPECT_EQ(hexOf(choice.operand.data(), 8), hexOf(bytesOf(c.operand)));
        EXPECT_EQ(choice.operation->typeId(), c.typeId);
        EXPECT_TRUE(choice.selectionOnly);
    }
}

// Refusal texts are literal text of the default language. Surrounding blanks are accepted around a
// hex value. A shift count is one unsigned byte whatever the element type, so 300 is refused with
// that byte type's name. Integer divide and mod refuse zero, even written "0000" in hex, while a
// float divide by zero is accepted.
INSTANTIATE_TEST_SUITE_P(
    Operands, OperationDialogConfirm,
    ::testing::Values(
        ConfirmCase{"ShortDecimal", msg::OperationAdd, msg::TypeUnsignedShort, false, "258", "02 01 00 00 00 00 00 00", ""},
        ConfirmCase{"LongHex", msg::OperationXor, msg::TypeUnsignedLong, true, " 12345678 ", "78 56 34 12 00 00 00 00", ""},
        ConfirmCase{"SignedByteMinusOne", msg::OperationAdd, msg::TypeSignedByte, false, "-1", "FF 00 00 00 00 00 00 00", ""},
        ConfirmCase{"FloatDecimal", msg::OperationMultiply, msg::TypeFloat, false, "1.5", "00 00 C0 3F 00 00 00 00", ""},
        ConfirmCase{"FloatDivideByZero", msg::OperationDivide, msg::TypeFloat, false, "0", "00 00 00 00 00 00 00 00", ""},
        ConfirmCase{"ShiftCount", msg::OperationShiftLeft, msg::TypeUnsignedQuad, false, "63", "3F 00 00 00 00 00 00 00", ""},
        ConfirmCase{"Blank", msg::OperationAdd, msg::TypeUnsignedByte, false, "   ", "", "请输入值."},
        ConfirmCase{"TrailingLetters", msg::OperationAdd, msg::TypeUnsignedLong, false, "12x", "", "'12x' 不是有效的数字."},
        ConfirmCase{"DecimalDigitsInHexOnly", msg::OperationAdd, msg::TypeUnsignedLong, true, "GG", "", "'GG' 不是有效的数字."},
        ConfirmCase{"ByteTooLarge", msg::OperationAdd, msg::TypeUnsignedByte, false, "256", "", "'256' 超出了 无符号的字节 的取值范围."},
        ConfirmCase{"ShiftCountIsOneByte", msg::OperationShiftLeft, msg::TypeUnsignedLong, false, "300", "", "'300' 超出了 无符号的字节 的取值范围."},
        ConfirmCase{"IntegerDivideByZero", msg::OperationDivide, msg::TypeSignedLong, false, "0", "", "除数不能为零."},
        ConfirmCase{"ModByZeroHex", msg::OperationMod, msg::TypeUnsignedQuad, true, "0000", "", "除数不能为零."}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

}  // namespace
