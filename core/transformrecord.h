#pragma once
// TransformRecord and TransformBatch: how a data operation is attached to a
// piece instead of rewriting bytes. A record says "apply this operation to the
// bytes offset..offset+length-1 of the piece" (whole elements, counted from
// offset); a batch is the list of records that one operation attached to one
// piece. The records within a batch never overlap. Reading a piece applies its
// batches in order, oldest first.

// standard
#include <cstdint>
#include <cstring>
#include <vector>

class DataOperation;

struct TransformRecord {
    const DataOperation* operation = nullptr;  // not owned: the application's table
    uint32_t parameter = 0;                    // 1: elements are big-endian
    int64_t offset = 0;                        // within the piece
    int64_t length = 0;
    uint8_t operand[8] = {};

    TransformRecord() = default;
    TransformRecord(const DataOperation* op, uint32_t param, int64_t at, int64_t count, const uint8_t* value)
        : operation(op), parameter(param), offset(at), length(count)
    {
        std::memcpy(operand, value, sizeof(operand));
    }
};

using TransformBatch = std::vector<TransformRecord>;
