#pragma once
// OperationTable: the 109 data operations, one per (operation, element type)
// pair, owned for the life of the application-wide object. Order: add (ten
// types), and (four), byte swap (three), upper limit (ten), change sign (six),
// divide (ten), lower limit (ten), invert bits, mod (eight), multiply (ten),
// or (four), rotate left, rotate right, shift left, shift right (four each),
// subtract (ten), invert case, lower case, upper case, xor (four); within an
// operation the element types in the order unsigned byte, short, long, quad,
// signed byte, short, long, quad, float, double.
//
// Built once (cheap: 109 small objects); afterwards read-only, so any thread
// may use it. Pointers to its objects stay valid while the table lives.

// own
#include "operations/dataoperation.h"

// standard
#include <memory>
#include <vector>

class OperationTable {
public:
    OperationTable();
    ~OperationTable();
    OperationTable(const OperationTable&) = delete;
    OperationTable& operator=(const OperationTable&) = delete;

    int size() const { return static_cast<int>(m_operations.size()); }
    // index in [0, size()).
    const DataOperation& at(int index) const { return *m_operations[static_cast<size_t>(index)]; }

    // Index of the first object with that name id, or -1.
    int firstOf(int nameId) const;
    // The object at index; *next := the index of the next object with the
    // same name id, or -1. An index outside the table gives nullptr and -1.
    const DataOperation* nextOf(int index, int* next) const;
    // The object for a name and type id (typeId -1: the first type), or nullptr.
    const DataOperation* find(int nameId, int typeId) const;
    // Position of an object of this table, or -1.
    int indexOf(const DataOperation* operation) const;

private:
    std::vector<std::unique_ptr<DataOperation>> m_operations;
};
