// HexEditModel: applying a data operation as one undoable edit.

// own
#include "core/hexeditmodel.h"
#include "core/operationaction.h"
#include "operations/dataoperation.h"
#include "resources/stringtable.h"

// With no status set, the result means nothing was done: a null operation, selectionOnly without a
// selection, or a range shorter than one element.
OperationResult HexEditModel::applyOperation(const DataOperation* operation, const uint8_t operand[8],
                                             bool bigEndian, bool selectionOnly)
{
    OperationResult result;
    commitPending();
    m_lowNibble = false;
    if (operation == nullptr)
        return result;
    if (operation->refusesOperand(operand)) {
        result.status = OperationResult::Refused;
        result.message = loadString(msg::DivideByZero);
        return result;
    }
    int64_t start = 0;
    int64_t length = m_size;
    if (selectionOnly) {
        if (!hasSelection())
            return result;
        start = selectionStart();
        length = selectionLength();
    }
    // Bytes behind the last whole element stay as they are.
    length -= length % operation->width();
    // For example, 10 bytes with width 4 leave length 8 and the last 2 bytes untouched; 3 bytes
    // with width 4 leave 0 and nothing is recorded.
    if (length <= 0)
        return result;
    addAction(std::make_unique<OperationAction>(*this, start, length, operation, bigEndian, operand));
    result.status = OperationResult::Applied;
    return result;
}
