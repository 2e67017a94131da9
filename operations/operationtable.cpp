// own
#include "operations/operationtable.h"
#include "operations/operationids.h"
#include "operations/typedoperation.h"

namespace {

using namespace OperationIds;
using detail::TypedOperation;
using Operations = std::vector<std::unique_ptr<DataOperation>>;

template <typename T, template <typename> class Op>
void add(Operations& table, int nameId, int typeId) {
    table.push_back(std::make_unique<TypedOperation<T, Op>>(nameId, typeId));
}

template <template <typename> class Op>
void addUnsigned(Operations& table, int nameId) {
    add<uint8_t, Op>(table, nameId, kUnsignedByte);
    add<uint16_t, Op>(table, nameId, kUnsignedShort);
    add<uint32_t, Op>(table, nameId, kUnsignedLong);
    add<uint64_t, Op>(table, nameId, kUnsignedQuad);
}

template <template <typename> class Op>
void addSigned(Operations& table, int nameId) {
    add<int8_t, Op>(table, nameId, kSignedByte);
    add<int16_t, Op>(table, nameId, kSignedShort);
    add<int32_t, Op>(table, nameId, kSignedLong);
    add<int64_t, Op>(table, nameId, kSignedQuad);
}

template <template <typename> class Op>
void addFloating(Operations& table, int nameId) {
    add<float, Op>(table, nameId, kFloat);
    add<double, Op>(table, nameId, kDouble);
}

template <template <typename> class Op>
void addIntegers(Operations& table, int nameId) {
    addUnsigned<Op>(table, nameId);
    addSigned<Op>(table, nameId);
}

template <template <typename> class Op>
void addAll(Operations& table, int nameId) {
    addIntegers<Op>(table, nameId);
    addFloating<Op>(table, nameId);
}

}  // namespace

// The order is part of the contract: the operation dialog lists an
// operation's types in it.
OperationTable::OperationTable() {
    using namespace detail;
    Operations& t = m_operations;
    t.reserve(109);
    addAll<Add>(t, kAdd);
    addUnsigned<And>(t, kAnd);
    add<uint16_t, ByteSwap>(t, kByteSwap, kUnsignedShort);
    add<uint32_t, ByteSwap>(t, kByteSwap, kUnsignedLong);
    add<uint64_t, ByteSwap>(t, kByteSwap, kUnsignedQuad);
    addAll<UpperLimit>(t, kUpperLimit);
    addSigned<ChangeSign>(t, kChangeSign);
    addFloating<ChangeSign>(t, kChangeSign);
    addAll<Divide>(t, kDivide);
    addAll<LowerLimit>(t, kLowerLimit);
    add<uint8_t, InvertBits>(t, kInvertBits, kUnsignedByte);
    addIntegers<Mod>(t, kMod);
    addAll<Multiply>(t, kMultiply);
    addUnsigned<Or>(t, kOr);
    addUnsigned<RotateLeft>(t, kRotateLeft);
    addUnsigned<RotateRight>(t, kRotateRight);
    addUnsigned<ShiftLeft>(t, kShiftLeft);
    addUnsigned<ShiftRight>(t, kShiftRight);
    addAll<Subtract>(t, kSubtract);
    add<uint8_t, InvertCase>(t, kInvertCase, kUnsignedByte);
    add<uint8_t, LowerCase>(t, kLowerCase, kUnsignedByte);
    add<uint8_t, UpperCase>(t, kUpperCase, kUnsignedByte);
    addUnsigned<Xor>(t, kXor);
}

OperationTable::~OperationTable() = default;

int OperationTable::firstOf(int nameId) const {
    for (int i = 0; i < size(); ++i) {
        if (at(i).nameId() == nameId) return i;
    }
    return -1;
}

const DataOperation* OperationTable::nextOf(int index, int* next) const {
    if (index < 0 || index >= size()) {
        if (next) *next = -1;
        return nullptr;
    }
    const DataOperation& operation = at(index);
    if (next) {
        *next = -1;
        for (int i = index + 1; i < size(); ++i) {
            if (at(i).nameId() == operation.nameId()) {
                *next = i;
                break;
            }
        }
    }
    return &operation;
}

const DataOperation* OperationTable::find(int nameId, int typeId) const {
    for (const auto& operation : m_operations) {
        if (operation->matches(nameId, typeId)) return operation.get();
    }
    return nullptr;
}

int OperationTable::indexOf(const DataOperation* operation) const {
    for (int i = 0; i < size(); ++i) {
        if (&at(i) == operation) return i;
    }
    return -1;
}
