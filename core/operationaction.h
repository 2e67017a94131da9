#pragma once
// OperationAction (kind 6): a data operation over length bytes from offset
// (whole elements). Applying it copies no bytes: every piece the range covers
// gets one TransformBatch; where a piece border cuts an element, the bytes of
// that element in the piece are kept as delta records. Undo takes the batch
// back from each piece that got one; redo attaches them again.

// own
#include "core/editaction.h"

// standard
#include <cstdint>
#include <vector>

class DataOperation;
class Piece;

class OperationAction : public EditAction {
public:
    OperationAction(HexEditModel& window, int64_t offset, int64_t length, const DataOperation* operation,
                    bool bigEndian, const uint8_t operand[8]);
    void apply() override;
    void revert() override;
    bool writeInPlace(DataSource& target) override;

    const DataOperation* operation() const { return m_operation; }
    uint32_t parameter() const { return m_parameter; }
    const uint8_t* operand() const { return m_operand; }

private:
    // Transforms the range's bytes held by buffer, whose first byte is at
    // document offset at.
    void transform(uint8_t* buffer, int64_t at, int64_t count) const;

    const DataOperation* m_operation;
    uint32_t m_parameter;
    uint8_t m_operand[8];
    std::vector<Piece*> m_attachedTo;  // while applied: the pieces that got a batch
};
