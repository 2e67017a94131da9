#pragma once
// The per-element arithmetic of the data operations, one small struct per
// operation, templated on the element's C++ type. Each struct says how it
// reads its operand (of the element type, a one-byte bit count, or none), may
// refuse an operand, and maps one element value to its result. Everything is
// defined behaviour for every input: signed arithmetic runs on the unsigned
// type of the same width, divisions never trap.

// own
#include "operations/operandtype.h"

// standard
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace detail {

// How an operation takes its operand.
enum class OperandUse { ElementValue, BitCount, Nothing };

template <typename T>
inline constexpr bool kIsFloat = std::is_floating_point_v<T>;

// Unsigned arithmetic type of T's width, at least as wide as int so that
// promotions cannot overflow into signed arithmetic.
template <typename T>
using Wide = std::conditional_t<(sizeof(T) < sizeof(unsigned)), unsigned, std::make_unsigned_t<T>>;

template <typename T>
constexpr T wrap(Wide<T> value) { return static_cast<T>(static_cast<std::make_unsigned_t<T>>(value)); }

template <typename T>
constexpr Wide<T> bitsOf(T value) { return static_cast<Wide<T>>(static_cast<std::make_unsigned_t<T>>(value)); }

template <typename T>
constexpr OperandKind kindOf() {
    if constexpr (std::is_same_v<T, uint8_t>) return OperandKind::UnsignedByte;
    else if constexpr (std::is_same_v<T, uint16_t>) return OperandKind::UnsignedShort;
    else if constexpr (std::is_same_v<T, uint32_t>) return OperandKind::UnsignedLong;
    else if constexpr (std::is_same_v<T, uint64_t>) return OperandKind::UnsignedQuad;
    else if constexpr (std::is_same_v<T, int8_t>) return OperandKind::SignedByte;
    else if constexpr (std::is_same_v<T, int16_t>) return OperandKind::SignedShort;
    else if constexpr (std::is_same_v<T, int32_t>) return OperandKind::SignedLong;
    else if constexpr (std::is_same_v<T, int64_t>) return OperandKind::SignedQuad;
    else if constexpr (std::is_same_v<T, float>) return OperandKind::Float;
    else return OperandKind::Double;
}

// --- operand readers -------------------------------------------------------

template <typename T>
struct TakesElementValue {
    static constexpr OperandUse kOperandUse = OperandUse::ElementValue;
    using Param = T;
    static Param read(const uint8_t* operand) {
        T value;
        std::memcpy(&value, operand, sizeof(T));
        return value;
    }
    static bool refuses(const uint8_t*) { return false; }
};

struct TakesBitCount {
    static constexpr OperandUse kOperandUse = OperandUse::BitCount;
    using Param = unsigned;
    static Param read(const uint8_t* operand) { return operand[0]; }
    static bool refuses(const uint8_t*) { return false; }
};

struct TakesNothing {
    static constexpr OperandUse kOperandUse = OperandUse::Nothing;
    using Param = int;
    static Param read(const uint8_t*) { return 0; }
    static bool refuses(const uint8_t*) { return false; }
};

// --- arithmetic ------------------------------------------------------------

template <typename T>
struct Add : TakesElementValue<T> {
    static T apply(T e, T v) {
        if constexpr (kIsFloat<T>) return e + v;
        else return wrap<T>(bitsOf(e) + bitsOf(v));
    }
};

template <typename T>
struct Subtract : TakesElementValue<T> {
    static T apply(T e, T v) {
        if constexpr (kIsFloat<T>) return e - v;
        else return wrap<T>(bitsOf(e) - bitsOf(v));
    }
};

template <typename T>
struct Multiply : TakesElementValue<T> {
    static T apply(T e, T v) {
        if constexpr (kIsFloat<T>) return e * v;
        else return wrap<T>(bitsOf(e) * bitsOf(v));
    }
};

// Integer divide and mod refuse 0; should 0 arrive anyway the element stays.
template <typename T>
struct Divide : TakesElementValue<T> {
    static bool refuses(const uint8_t* operand) {
        if constexpr (kIsFloat<T>) return false;
        else return TakesElementValue<T>::read(operand) == 0;
    }
    static T apply(T e, T v) {
        if constexpr (kIsFloat<T>) {
            return e / v;
        } else {
            if (v == 0) return e;
            if constexpr (std::is_signed_v<T>) {
                // The smallest value divided by -1 overflows; negation wraps
                // it onto itself. Other quotients truncate towards zero.
                if (v == -1) return wrap<T>(Wide<T>(0) - bitsOf(e));
            }
            return static_cast<T>(e / v);
        }
    }
};

template <typename T>
struct Mod : TakesElementValue<T> {
    static bool refuses(const uint8_t* operand) { return TakesElementValue<T>::read(operand) == 0; }
    static T apply(T e, T v) {
        if (v == 0) return e;
        if constexpr (std::is_signed_v<T>) {
            if (v == -1) return 0;
        }
        return static_cast<T>(e % v);
    }
};

// --- bitwise ---------------------------------------------------------------

template <typename T>
struct And : TakesElementValue<T> {
    static T apply(T e, T v) { return static_cast<T>(e & v); }
};

template <typename T>
struct Or : TakesElementValue<T> {
    static T apply(T e, T v) { return static_cast<T>(e | v); }
};

template <typename T>
struct Xor : TakesElementValue<T> {
    static T apply(T e, T v) { return static_cast<T>(e ^ v); }
};

template <typename T>
struct InvertBits : TakesNothing {
    static T apply(T e, int) { return static_cast<T>(~e); }
};

// Shifts take the count modulo 32 for elements of up to 4 bytes; 8-byte
// elements use the count as given. Counts of the element's bit width or more
// give 0.
template <typename T>
unsigned shiftCount(unsigned count) {
    return sizeof(T) < 8 ? count % 32 : count;
}

template <typename T>
struct ShiftLeft : TakesBitCount {
    static T apply(T e, unsigned count) {
        count = shiftCount<T>(count);
        if (count >= 8 * sizeof(T)) return 0;
        return wrap<T>(bitsOf(e) << count);
    }
};

template <typename T>
struct ShiftRight : TakesBitCount {
    static T apply(T e, unsigned count) {
        count = shiftCount<T>(count);
        if (count >= 8 * sizeof(T)) return 0;
        return wrap<T>(bitsOf(e) >> count);
    }
};

template <typename T>
struct RotateLeft : TakesBitCount {
    static T apply(T e, unsigned count) { return std::rotl(e, static_cast<int>(count % (8 * sizeof(T)))); }
};

template <typename T>
struct RotateRight : TakesBitCount {
    static T apply(T e, unsigned count) { return std::rotr(e, static_cast<int>(count % (8 * sizeof(T)))); }
};

template <typename T>
T swapBytes(T value) {
    if constexpr (sizeof(T) == 1) return value;
    else if constexpr (sizeof(T) == 2) return static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(value)));
    else if constexpr (sizeof(T) == 4) return static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(value)));
    else return static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(value)));
}

template <typename T>
struct ByteSwap : TakesNothing {
    static T apply(T e, int) { return swapBytes(e); }
};

// --- sign and limits -------------------------------------------------------

template <typename T>
struct ChangeSign : TakesNothing {
    static T apply(T e, int) {
        if constexpr (kIsFloat<T>) return -e;
        else return wrap<T>(Wide<T>(0) - bitsOf(e));
    }
};

// A comparison with a NaN is false, so a NaN element stays and a NaN limit
// changes nothing.
template <typename T>
struct UpperLimit : TakesElementValue<T> {
    static T apply(T e, T v) { return e > v ? v : e; }
};

// A NaN element is replaced by the limit.
template <typename T>
struct LowerLimit : TakesElementValue<T> {
    static T apply(T e, T v) {
        if constexpr (kIsFloat<T>) {
            if (std::isnan(e)) return v;
        }
        return e < v ? v : e;
    }
};

// --- case of ASCII letters, byte by byte --------------------------------------

inline bool isUpperLetter(uint8_t b) { return b >= 0x41 && b <= 0x5A; }
inline bool isLowerLetter(uint8_t b) { return b >= 0x61 && b <= 0x7A; }

template <typename T>
struct UpperCase : TakesNothing {
    static T apply(T e, int) { return isLowerLetter(e) ? static_cast<T>(e - 0x20) : e; }
};

template <typename T>
struct LowerCase : TakesNothing {
    static T apply(T e, int) { return isUpperLetter(e) ? static_cast<T>(e + 0x20) : e; }
};

template <typename T>
struct InvertCase : TakesNothing {
    static T apply(T e, int) {
        if (isLowerLetter(e)) return static_cast<T>(e - 0x20);
        if (isUpperLetter(e)) return static_cast<T>(e + 0x20);
        return e;
    }
};

}  // namespace detail
