// own
#include "core/deltaoperations.h"
#include "operations/typedoperation.h"
#include "resources/messageids.h"

const DataOperation& deltaAddOperation(int width)
{
    // Function-local statics: each is built once, on the first call, and the returned reference
    // stays valid for the rest of the process.
    static const detail::TypedOperation<uint8_t, detail::Add> add8(msg::OperationAdd, msg::TypeUnsignedByte);
    static const detail::TypedOperation<uint16_t, detail::Add> add16(msg::OperationAdd, msg::TypeUnsignedShort);
    static const detail::TypedOperation<uint32_t, detail::Add> add32(msg::OperationAdd, msg::TypeUnsignedLong);
    switch (width) {
    case 1: return add8;
    case 2: return add16;
    // Any width other than 1 or 2 gets the 32-bit operation.
    default: return add32;
    }
}
