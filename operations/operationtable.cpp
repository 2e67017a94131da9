// own
#include "operations/operationtable.h"
#include "operations/typedoperation.h"
#include "resources/messageids.h"

namespace {

using namespace msg;
using detail::TypedOperation;
using Operations = std::vector<std::unique_ptr<DataOperation>>;

// Appends one TypedOperation for element type T and operation Op. The table owns it through a
// unique_ptr, so its address stays fixed even when the vector grows. Each call adds one entry, so
// the order of calls below is the table's order.
template <typename T, template <typename> class Op>
void add(Operations& table, int nameId, int typeId) {
    table.push_back(std::make_unique<TypedOperation<T, Op>>(nameId, typeId));
}

// Adds four entries in the order byte, short, long, quad. The dialog lists types in this order.
template <template <typename> class Op>
void addUnsigned(Operations& table, int nameId) {
    add<uint8_t, Op>(table, nameId, TypeUnsignedByte);
    add<uint16_t, Op>(table, nameId, TypeUnsignedShort);
    add<uint32_t, Op>(table, nameId, TypeUnsignedLong);
    add<uint64_t, Op>(table, nameId, TypeUnsignedQuad);
}

template <template <typename> class Op>
void addSigned(Operations& table, int nameId) {
    add<int8_t, Op>(table, nameId, TypeSignedByte);
    add<int16_t, Op>(table, nameId, TypeSignedShort);
    add<int32_t, Op>(table, nameId, TypeSignedLong);
    add<int64_t, Op>(table, nameId, TypeSignedQuad);
}

template <template <typename> class Op>
void addFloating(Operations& table, int nameId) {
    add<float, Op>(table, nameId, TypeFloat);
    add<double, Op>(table, nameId, TypeDouble);
}

// Adds eight entries, with the unsigned kinds before the signed ones.
template <template <typename> class Op>
void addIntegers(Operations& table, int nameId) {
    addUnsigned<Op>(table, nameId);
    addSigned<Op>(table, nameId);
}

// Adds ten entries: the eight integer kinds, then float and double.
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
    // 109 is exactly the number of entries pushed below. For example, add gives 10, and gives 4,
    // byte swap gives 3, and change sign gives 6.
    t.reserve(109);
    addAll<Add>(t, OperationAdd);
    addUnsigned<And>(t, OperationAnd);
    // Byte swap has no one-byte entry, because swapping a single byte would change nothing.
    add<uint16_t, ByteSwap>(t, OperationByteSwap, TypeUnsignedShort);
    add<uint32_t, ByteSwap>(t, OperationByteSwap, TypeUnsignedLong);
    add<uint64_t, ByteSwap>(t, OperationByteSwap, TypeUnsignedQuad);
    addAll<UpperLimit>(t, OperationUpperLimit);
    // Change sign has signed and floating entries only, six in all.
    addSigned<ChangeSign>(t, OperationChangeSign);
    addFloating<ChangeSign>(t, OperationChangeSign);
    addAll<Divide>(t, OperationDivide);
    addAll<LowerLimit>(t, OperationLowerLimit);
    add<uint8_t, InvertBits>(t, OperationInvertBits, TypeUnsignedByte);
    addIntegers<Mod>(t, OperationMod);
    addAll<Multiply>(t, OperationMultiply);
    addUnsigned<Or>(t, OperationOr);
    addUnsigned<RotateLeft>(t, OperationRotateLeft);
    addUnsigned<RotateRight>(t, OperationRotateRight);
    addUnsigned<ShiftLeft>(t, OperationShiftLeft);
    addUnsigned<ShiftRight>(t, OperationShiftRight);
    addAll<Subtract>(t, OperationSubtract);
    add<uint8_t, InvertCase>(t, OperationInvertCase, TypeUnsignedByte);
    add<uint8_t, LowerCase>(t, OperationLowerCase, TypeUnsignedByte);
    add<uint8_t, UpperCase>(t, OperationUpperCase, TypeUnsignedByte);
    addUnsigned<Xor>(t, OperationXor);
}

OperationTable::~OperationTable() = default;

// Scans linearly from the start. For example, OperationAnd gives 10, because the ten add entries
// come first.
int OperationTable::firstOf(int nameId) const {
    for (int i = 0; i < size(); ++i) {
        if (at(i).nameId() == nameId) return i;
    }
    return -1;
}

// The next index is found by scanning forward, so this also works when entries of one name are not
// adjacent. For example, nextOf(10) sets next to 11, while nextOf(13) sets it to -1 because index
// 14 is byte swap.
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

// Returns the first entry in table order whose matches accepts the pair.
const DataOperation* OperationTable::find(int nameId, int typeId) const {
    for (const auto& operation : m_operations) {
        if (operation->matches(nameId, typeId)) return operation.get();
    }
    return nullptr;
}

// Compares addresses, so a pointer that is null or belongs to another table gives -1.
int OperationTable::indexOf(const DataOperation* operation) const {
    for (int i = 0; i < size(); ++i) {
        if (&at(i) == operation) return i;
    }
    return -1;
}
