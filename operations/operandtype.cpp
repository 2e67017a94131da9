// own
#include "operations/operandtype.h"
#include "operations/numbertext.h"
#include "operations/operandtext.h"
#include "resources/stringtable.h"

// standard
#include <bit>
#include <cstring>

namespace {

using namespace detail;

// The element type's name in messages.
std::string kindName(OperandKind kind) {
    static const int ids[] = {msg::TypeUnsignedByte, msg::TypeUnsignedShort, msg::TypeUnsignedLong,
                              msg::TypeUnsignedQuad, msg::TypeSignedByte,    msg::TypeSignedShort,
                              msg::TypeSignedLong,   msg::TypeSignedQuad,    msg::TypeFloat,
                              msg::TypeDouble};
    const auto index = static_cast<size_t>(kind);
    return index < sizeof ids / sizeof ids[0] ? loadString(ids[index]) : std::string();
}

void storeLittleEndian(uint64_t value, int bytes, uint8_t* operand) {
    for (int i = 0; i < OperandType::kOperandBytes; ++i) {
        operand[i] = i < bytes ? static_cast<uint8_t>(value >> (8 * i)) : 0;
    }
}

// The eleven kinds share read/write through one value in 64 bits: the
// integer value's low bits, or the floating-point bit pattern.
class ValueOperandType : public OperandType {
public:
    bool hasOperand() const override { return true; }

    std::string normalise(const std::string& text, bool hex) const override { return write(read(text, hex), hex); }

    void parse(const std::string& text, bool hex, uint8_t* operand) const override {
        storeLittleEndian(read(text, hex), byteCount(), operand);
    }

    std::string convertBase(const std::string& text, bool fromHex) const override {
        return write(read(text, fromHex), !fromHex);
    }

protected:
    // The value's bits, reduced to the kind's size.
    virtual uint64_t read(const std::string& text, bool hex) const = 0;
    virtual std::string write(uint64_t bits, bool hex) const = 0;
};

// Integers: hexadecimal read like "%x" ("%I64x" for quads) and written with
// at least 2, 4 or 8 digits; decimal read like "%d"/"%u" and written as the
// value of the kind's size and signedness.
class IntegerOperandType final : public ValueOperandType {
public:
    IntegerOperandType(OperandKind kind, int bytes, bool isSigned)
        : m_kind(kind), m_bytes(bytes), m_signed(isSigned) {}

    int byteCount() const override { return m_bytes; }
    OperandKind kind() const override { return m_kind; }

    std::string problem(const std::string& text, bool hex) const override {
        uint64_t value = 0;
        return numberProblemText(readWholeInteger(text, hex ? 16 : 10, 8 * m_bytes, value), text, kindName(m_kind));
    }

protected:
    uint64_t read(const std::string& text, bool hex) const override {
        return lowBits(scanInteger(text, hex ? 16 : 10));
    }

    std::string write(uint64_t bits, bool hex) const override {
        if (hex) return formatHex(bits, m_bytes >= 4 ? 8 : 2 * m_bytes);
        if (!m_signed) return formatUnsigned(bits);
        return formatSigned(signExtend(bits));
    }

private:
    uint64_t lowBits(uint64_t value) const {
        return m_bytes == 8 ? value : value & ((uint64_t(1) << (8 * m_bytes)) - 1);
    }

    int64_t signExtend(uint64_t bits) const {
        const int shift = 64 - 8 * m_bytes;
        return static_cast<int64_t>(bits << shift) >> shift;
    }

    OperandKind m_kind;
    int m_bytes;
    bool m_signed;
};

// float and double: hexadecimal is the bit pattern (at least 8 digits),
// decimal is read like "%f" and written like "%f". A double's decimal text is
// read at double precision, so "0.1" gives the double nearest 0.1 and not a
// single-precision value widened.
template <typename F>
class FloatOperandType final : public ValueOperandType {
    using Bits = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;

public:
    int byteCount() const override { return sizeof(F); }
    OperandKind kind() const override { return sizeof(F) == 4 ? OperandKind::Float : OperandKind::Double; }

    std::string problem(const std::string& text, bool hex) const override {
        uint64_t bits = 0;
        double value = 0;
        const NumberProblem found = hex ? readWholeInteger(text, 16, 8 * sizeof(F), bits)
                                        : readWholeReal(text, sizeof(F), true, value);
        return numberProblemText(found, text, kindName(kind()));
    }

protected:
    uint64_t read(const std::string& text, bool hex) const override {
        if (hex) return static_cast<Bits>(scanInteger(text, 16));
        if constexpr (sizeof(F) == 4) return std::bit_cast<Bits>(scanFloat(text));
        else return std::bit_cast<Bits>(scanDouble(text));
    }

    std::string write(uint64_t bits, bool hex) const override {
        if (hex) return formatHex(bits, 8);
        return formatFixed(static_cast<double>(std::bit_cast<F>(static_cast<Bits>(bits))));
    }
};

// Operations without an operand: the text operations give the empty string
// and parse stores zeros.
class NoOperandType final : public OperandType {
public:
    bool hasOperand() const override { return false; }
    std::string normalise(const std::string&, bool) const override { return {}; }
    void parse(const std::string&, bool, uint8_t* operand) const override { storeLittleEndian(0, 0, operand); }
    std::string convertBase(const std::string&, bool) const override { return {}; }
    std::string problem(const std::string&, bool) const override { return {}; }
    int byteCount() const override { return 0; }
    OperandKind kind() const override { return OperandKind::None; }
};

}  // namespace

const OperandType& OperandType::of(OperandKind kind) {
    // Built on first use (thread-safe static initialisation) and never
    // destroyed, so operations may use them in any static destructor.
    static const OperandType* const* const kinds = new const OperandType*[11]{
        new IntegerOperandType(OperandKind::UnsignedByte, 1, false),
        new IntegerOperandType(OperandKind::UnsignedShort, 2, false),
        new IntegerOperandType(OperandKind::UnsignedLong, 4, false),
        new IntegerOperandType(OperandKind::UnsignedQuad, 8, false),
        new IntegerOperandType(OperandKind::SignedByte, 1, true),
        new IntegerOperandType(OperandKind::SignedShort, 2, true),
        new IntegerOperandType(OperandKind::SignedLong, 4, true),
        new IntegerOperandType(OperandKind::SignedQuad, 8, true),
        new FloatOperandType<float>(),
        new FloatOperandType<double>(),
        new NoOperandType(),
    };
    const int index = static_cast<int>(kind);
    return *kinds[index >= 0 && index <= static_cast<int>(OperandKind::None) ? index
                                                                              : static_cast<int>(OperandKind::None)];
}
