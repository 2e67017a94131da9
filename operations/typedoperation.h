#pragma once
// TypedOperation<T, Op>: the DataOperation of one operation (Op, from
// elementfunctions.h) on elements of the C++ type T. The table instantiates
// one per (operation, element type) pair; the element loop is compiled per
// pair, so the run of whole elements in applyBlock has no call per element.

// own
#include "operations/dataoperation.h"
#include "operations/elementfunctions.h"

// standard
#include <bit>
#include <cstring>

namespace detail {

template <typename T>
using Bits = std::conditional_t<sizeof(T) == 1, uint8_t,
             std::conditional_t<sizeof(T) == 2, uint16_t,
             std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

// Loads an element stored at p; with bigEndian the stored bytes are reversed
// first, so the value is the one the machine's little-endian order gives.
template <typename T, bool BigEndian>
inline T loadElement(const uint8_t* p) {
    Bits<T> bits;
    std::memcpy(&bits, p, sizeof(T));
    if constexpr (BigEndian) bits = swapBytes(bits);
    return std::bit_cast<T>(bits);
}

template <typename T, bool BigEndian>
inline void storeElement(uint8_t* p, T value) {
    Bits<T> bits = std::bit_cast<Bits<T>>(value);
    if constexpr (BigEndian) bits = swapBytes(bits);
    std::memcpy(p, &bits, sizeof(T));
}

template <typename T, template <typename> class Op>
class TypedOperation final : public DataOperation {
    using Fn = Op<T>;
    using Param = typename Fn::Param;

public:
    TypedOperation(int nameId, int typeId) : DataOperation(nameId, typeId, sizeof(T)) {}

    void applyElement(uint8_t* element, bool bigEndian, const uint8_t* operand) const override {
        applyElements(element, 1, bigEndian, operand);
    }

    void applyElements(uint8_t* data, int64_t count, bool bigEndian, const uint8_t* operand) const override {
        if (Fn::refuses(operand)) return;
        const Param param = Fn::read(operand);
        // Byte order matters only for multi-byte elements; byte swap gives
        // the same result either way (reverse, swap, reverse = swap).
        if (sizeof(T) > 1 && bigEndian) {
            run<true>(data, count, param);
        } else {
            run<false>(data, count, param);
        }
    }

    bool refusesOperand(const uint8_t* operand) const override { return Fn::refuses(operand); }

    const OperandType& operandType() const override {
        if constexpr (Fn::kOperandUse == OperandUse::ElementValue) return OperandType::of(kindOf<T>());
        else if constexpr (Fn::kOperandUse == OperandUse::BitCount) return OperandType::of(OperandKind::UnsignedByte);
        else return OperandType::of(OperandKind::None);
    }

private:
    // Runs of 64 bytes have a fixed trip count, which lets the compiler
    // turn them into vector instructions at the project's optimisation
    // level; the few elements behind the last run go one by one.
    template <bool BigEndian>
    static void run(uint8_t* data, int64_t count, Param param) {
        constexpr int64_t kRun = 64 / sizeof(T);
        int64_t i = 0;
        for (; i + kRun <= count; i += kRun) {
            uint8_t* p = data + i * static_cast<int64_t>(sizeof(T));
            for (int64_t j = 0; j < kRun; ++j) {
                uint8_t* q = p + j * static_cast<int64_t>(sizeof(T));
                storeElement<T, BigEndian>(q, Fn::apply(loadElement<T, BigEndian>(q), param));
            }
        }
        for (; i < count; ++i) {
            uint8_t* p = data + i * static_cast<int64_t>(sizeof(T));
            storeElement<T, BigEndian>(p, Fn::apply(loadElement<T, BigEndian>(p), param));
        }
    }
};

}  // namespace detail
