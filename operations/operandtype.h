#pragma once
// OperandType: converts the operand text of a data operation to and from the
// 8 operand bytes. There is one object per kind (eleven kinds), created on
// first use and shared by every operation that names it; the objects hold no
// state, so any thread may use them.
//
// Text is read like formatted scanning: leading blanks are skipped, reading
// stops at the first character that does not fit the base, and text that
// yields nothing gives the value 0 - for the live conversions of the dialog.
// What is confirmed is checked whole first (problem). Hexadecimal text is written in capitals,
// decimal text as the type's value (see each kind in operandtype.cpp).

// standard
#include <cstdint>
#include <string>

enum class OperandKind {
    UnsignedByte,
    UnsignedShort,
    UnsignedLong,
    UnsignedQuad,
    SignedByte,
    SignedShort,
    SignedLong,
    SignedQuad,
    Float,
    Double,
    None,
};

class OperandType {
public:
    // The operand buffer that parse fills is always this large.
    static constexpr int kOperandBytes = 8;

    virtual ~OperandType() = default;

    // False only for the kind None: the operation takes no operand.
    virtual bool hasOperand() const = 0;
    // The text read in the given base and written again in that base for
    // this kind ("300" becomes "44" for an unsigned byte in decimal).
    virtual std::string normalise(const std::string& text, bool hex) const = 0;
    // Reads the text in the given base and stores the value in operand
    // (little-endian). All 8 bytes are written: the bytes beyond the kind's
    // size are zero.
    virtual void parse(const std::string& text, bool hex, uint8_t* operand) const = 0;
    // The same value written in the other base.
    virtual std::string convertBase(const std::string& text, bool fromHex) const = 0;
    // Whether the whole text is a value of this kind in the given base:
    // empty when it is (parse then stores exactly that value), else the
    // message that says why not - not a number, something after the number,
    // or a value the kind cannot hold. An integer kind takes its values both
    // as signed and as unsigned ("-1" and "255" for a byte); a float kind
    // also takes inf and nan, and in hexadecimal its bit pattern.
    virtual std::string problem(const std::string& text, bool hex) const = 0;

    // Bytes of the operand that the value occupies (0 for None).
    virtual int byteCount() const = 0;
    virtual OperandKind kind() const = 0;

    // The shared object of a kind; it lives until the process ends.
    static const OperandType& of(OperandKind kind);
};
