#pragma once
// DataOperation: one (operation, element type) pair of the Operations menu,
// for example "xor" over unsigned long. The 109 objects live in the
// OperationTable for the whole process and hold only constant fields, so any
// thread may use them. Transform records and operation undo records point to
// them; reading transformed bytes calls applyBlock on the bytes read.

// own
#include "operations/operandtype.h"

// standard
#include <cstdint>
#include <string>

class DataOperation {
public:
    DataOperation(int nameId, int typeId, int width) : m_nameId(nameId), m_typeId(typeId), m_width(width) {}
    virtual ~DataOperation() = default;

    std::string typeName() const;
    std::string operationName() const;
    // Name id equal and (type id equal, or typeId is -1).
    bool matches(int nameId, int typeId) const;
    int width() const { return m_width; }
    int nameId() const { return m_nameId; }
    int typeId() const { return m_typeId; }

    // Transforms one element of width() bytes in place. The operand is 8 bytes
    // in little-endian order, as OperandType::parse stores it.
    virtual void applyElement(uint8_t* element, bool bigEndian, const uint8_t* operand) const = 0;

    // Transforms the part of a record's range that a buffer holds. offset is
    // the position of buffer[0] relative to the start of the range (<= 0 when
    // the range starts inside the buffer, at index -offset); length is the
    // number of range bytes the buffer holds. before/after are the context
    // bytes just before buffer[0] and just after the buffer's last byte (up to
    // 16 each; beforeLength/afterLength say how many are valid; before points
    // at the first context byte, so before[beforeLength - 1] is the byte just
    // before the buffer). Only buffer bytes are written. Costs one pass over
    // the held bytes; no allocation.
    void applyBlock(uint8_t* buffer, const uint8_t* before, int beforeLength, const uint8_t* after,
                    int afterLength, int64_t offset, int64_t length, bool bigEndian,
                    const uint8_t* operand) const;

    virtual const OperandType& operandType() const = 0;

    // Transforms count whole elements stored one after another from data,
    // exactly as applyElement on each would, in one tight loop (no virtual
    // call per element). applyBlock uses it for the elements a buffer holds
    // whole.
    virtual void applyElements(uint8_t* data, int64_t count, bool bigEndian, const uint8_t* operand) const = 0;

    // True when the operation must not be applied with this operand: integer
    // divide and mod refuse 0. The dialog and the model check it before
    // applying; should such an operand reach the element functions anyway,
    // they leave the elements unchanged.
    virtual bool refusesOperand(const uint8_t* operand) const;

private:
    int m_nameId;
    int m_typeId;
    int m_width;
};
