// own
#include "core/deltaoperations.h"
#include "operations/operationids.h"
#include "operations/typedoperation.h"

const DataOperation& deltaAddOperation(int width)
{
    static const detail::TypedOperation<uint8_t, detail::Add> add8(OperationIds::kAdd, OperationIds::kUnsignedByte);
    static const detail::TypedOperation<uint16_t, detail::Add> add16(OperationIds::kAdd, OperationIds::kUnsignedShort);
    static const detail::TypedOperation<uint32_t, detail::Add> add32(OperationIds::kAdd, OperationIds::kUnsignedLong);
    switch (width) {
    case 1: return add8;
    case 2: return add16;
    default: return add32;
    }
}
