#pragma once
// StructMember: one field of a structure or union. It refers to its type and
// its parent without owning either; the parent definition owns the member.
// A member without a type is unresolved: it keeps the type text as written,
// takes no room in the layout and has no value. A pointer member's type is the
// 4-byte "unsigned long" and its type name the written type plus " pointer".
//
// Sizes are 32-bit: products of large dimensions saturate at INT32_MAX rather
// than overflow.

// standard
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TypeNode;

class StructMember {
public:
    static constexpr int MaxDimensions = 5;

    explicit StructMember(TypeNode* type = nullptr);
    virtual ~StructMember() = default;
    StructMember(const StructMember&) = delete;
    StructMember& operator=(const StructMember&) = delete;

    // 0 without a type; the cached size of the type times elementCount() when
    // allElements is set, else one element.
    virtual int memberSize(bool allElements) const;
    // The type's value text; empty without a type, or for the row of an array
    // member itself (memberRow set and the array flag 1).
    virtual std::string formatValue(const uint8_t* data, int64_t available, bool swap, bool memberRow) const;
    // The type's parse; no bytes without a type.
    virtual std::vector<uint8_t> parseValue(const std::string& text, bool swap) const;

    // Product of the dimensions in use (1 without dimensions), at most INT32_MAX.
    int elementCount() const;
    // The extent of dimension index (0 .. dimensionCount()-1); 1 outside.
    int dimension(int index) const;
    // Stores the array flag and up to five dimensions: a count above five
    // keeps the first five, a count below 1 keeps one dimension of 1, and
    // extents below 1 become 1.
    void setDimensions(int arrayFlag, int count, const int* values);
    void setDimensions(int arrayFlag, const std::vector<int>& values);

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& typeName() const { return m_typeName; }
    void setTypeName(const std::string& typeName) { m_typeName = typeName; }
    TypeNode* type() const { return m_type; }
    void setType(TypeNode* type) { m_type = type; }
    TypeNode* parent() const { return m_parent; }
    void setParent(TypeNode* parent) { m_parent = parent; }
    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    int arrayFlag() const { return m_arrayFlag; }
    void setArrayFlag(int flag) { m_arrayFlag = flag != 0 ? 1 : 0; }
    int dimensionCount() const { return m_dimensionCount; }
    int pointerFlag() const { return m_pointerFlag; }
    void setPointerFlag(int flag) { m_pointerFlag = flag != 0 ? 1 : 0; }

private:
    std::string m_name;
    std::string m_typeName;
    TypeNode* m_type = nullptr;
    TypeNode* m_parent = nullptr;
    int m_offset = 0;
    int m_arrayFlag = 0;
    int m_dimensionCount = 1;
    std::array<int, MaxDimensions> m_dimensions{1, 1, 1, 1, 1};
    int m_pointerFlag = 0;
};

// Saturating helpers for 32-bit sizes.
int saturatedProduct(int64_t a, int64_t b);
