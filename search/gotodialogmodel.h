#pragma once
// What the go-to (154), go-to-sector (161) and insert-block (153) dialogs do
// besides showing their controls: the texts of their numbers, read and
// written the way formatted input and output handle "%I64d", "%08I64X",
// "%d" and "%08X"; the change of base; and the choices they remember in the
// profile. The dialogs keep no state of their own beyond these objects.
// UI thread (the profile is read and written at once).

// standard
#include <cstdint>
#include <optional>
#include <string>

class CProfileFile;

// Reads a number as formatted input does: blanks skipped, an optional sign,
// for hexadecimal an optional 0x, then the digits up to the first other
// character. Nothing when there is no digit. The value wraps to the width
// (32 or 64 bits) as the C library's conversion leaves it.
std::optional<int64_t> scanNumber(const std::string& text, bool hex, bool wide);
// The text of a number: decimal, or at least eight upper-case hexadecimal
// digits of its 32- or 64-bit pattern.
std::string formatNumber(int64_t value, bool hex, bool wide);
// The text converted to the other base (toHex: decimal to hexadecimal). A
// text without a number becomes 0: the field then holds a number again.
std::string convertBase(const std::string& text, bool toHex, bool wide);

// The go-to and the go-to-sector dialogs (they differ in their section).
struct GoToChoice {
    int64_t number = 0;
    int origin = 0;  // 0 from the start, 1 from the current place, 2 back from the end
    bool inHex = false;
};

class GoToDialogModel {
public:
    // section: SEC_DlgGoto_CFG or SEC_DlgGotoSector_CFG.
    explicit GoToDialogModel(const char* section) : m_section(section) {}
    // What the dialog shows on opening (store may be null: the defaults).
    GoToChoice load(const CProfileFile* store) const;
    // The text of the number field for a choice.
    static std::string text(const GoToChoice& choice) { return formatNumber(choice.number, choice.inHex, true); }
    // The message refusing the number field's text, or empty: it must be a
    // whole number ("0x" for hexadecimal in either base).
    static std::string refusal(const std::string& text, bool inHex);
    // OK: the number read from text in the dialog's base (no digits: 0),
    // remembered as Offset, InHex, Pos in that order.
    GoToChoice confirm(CProfileFile* store, const std::string& text, bool inHex, int origin) const;

private:
    const char* m_section;
};

// The insert-block dialog.
struct InsertBlockChoice {
    int32_t count = 100;
    uint8_t fill = 0xFF;
    bool random = false;
    bool inHex = false;
};

class InsertBlockDialogModel {
public:
    InsertBlockChoice load(const CProfileFile* store) const;
    static std::string countText(const InsertBlockChoice& choice)
    {
        return formatNumber(choice.count, choice.inHex, false);
    }
    static std::string fillText(const InsertBlockChoice& choice);
    // The message refusing the count (a 32-bit number) or the fill
    // (hexadecimal, of which the low 8 bits are taken), or empty.
    static std::string refusal(const std::string& countText, bool inHex, const std::string& fillText, bool random);
    // OK: the count read from countText in the dialog's base (no number: 0,
    // which inserts nothing), the fill byte from the low 8 bits of the
    // hexadecimal fillText; remembered as InsBytes, InHex, Val, RandomData.
    InsertBlockChoice confirm(CProfileFile* store, const std::string& countText, bool inHex,
                              const std::string& fillText, bool random) const;
};
