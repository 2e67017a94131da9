#pragma once
// The rows of the structure view, as a flat list in display order: one root
// row per top-level user definition, a row per member, a row per array
// element, and the members of structure and union types unfolded below
// their row to any depth. The view and dravik-cli both build from this.
// Rows refer to the registry's definitions and members without owning them;
// any change of the definitions invalidates them.
//
// Cost: one row per member and element; a huge array makes many rows, so the
// builder stops after maxRows rows and says so.

// standard
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class StructMember;
class TypeNode;
class TypeRegistry;

struct StructureRow {
    enum Kind : int { Definition = 0, Member = 1, Element = 2 };

    int kind = Definition;
    int depth = 0;               // 0 for a root row
    int elementIndex = 0;        // kind Element: row-major index in its member
    int64_t offset = 0;          // from the start of the root definition (never negative)
    const TypeNode* definition = nullptr;  // kind Definition
    const StructMember* member = nullptr;  // kinds Member and Element
    std::string label;
    bool leaf = false;

    // The bytes the row covers: the definition's size, all elements of the
    // member, or one element.
    int64_t size() const;
    // The row's offset in a document where the root starts at start (not
    // negative): start + offset, or the largest offset when that does not fit.
    int64_t absoluteOffset(int64_t start) const;
    // The value text from the bytes at the root's start (count of them):
    // empty for a root row, an array member's own row and structure rows;
    // "N/A" when too few bytes remain.
    std::string value(const uint8_t* bytes, int64_t count, bool swap) const;
    // How many bytes from the row's own offset its value text reads: the
    // size of a scalar (one element of an array), 0 for rows without a
    // value. A caller can read just these.
    int64_t valueSize() const;
    // The value text from the bytes at the row's own offset (available of
    // them); as value().
    std::string valueAt(const uint8_t* bytes, int64_t available, bool swap) const;
};

struct StructureRows {
    std::vector<StructureRow> rows;
    bool truncated = false;  // maxRows was reached
};

StructureRows buildStructureRows(const TypeRegistry& registry, size_t maxRows = 1000000);
