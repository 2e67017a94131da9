#pragma once
// StructMember: one field of a structure or union. It refers to its type and
// its parent without owning either; the parent definition owns the member.
// A member without a type is unresolved: it keeps the type text as written,
// takes no room in the layout and has no value. A pointer member's type is the
// 4-byte "unsigned long" and its type name the written type plus " pointer".
//
// Sizes are 32-bit: products of large dimensions saturate at INT32_MAX rather
// than overflow.
//
// Members of a definition whose layout a compiler fixed (TypeNode::fixedLayout)
// may also be bit-fields (the bits of their value, counted from the member's
// byte offset), name their values by an enum's constants, and read their
// integers as signed or unsigned as the compiler declared them.

// standard
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TypeNode;

// An enum's constants in declaration order: name and value.
using EnumConstants = std::vector<std::pair<std::string, int64_t>>;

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

    // A bit-field of width bits (1..64) whose first bit is bit firstBit
    // (0..7) counted from offset(); a width of 0 makes an ordinary member.
    // The bits are numbered in the byte order of the definition (from the
    // least significant bit of the first byte when it is little-endian, from
    // the most significant when big-endian), as its compiler numbers them.
    void setBitField(int firstBit, int width);
    bool isBitField() const { return m_bitWidth > 0; }
    int bitOffset() const { return m_bitOffset; }
    int bitWidth() const { return m_bitWidth; }
    // Whether the integer value (of a bit-field or an enum) is signed.
    bool signedValue() const { return m_signedValue; }
    void setSignedValue(bool on) { m_signedValue = on; }
    // The enum constants that name the values; null for other members.
    const std::shared_ptr<const EnumConstants>& enumConstants() const { return m_enumConstants; }
    void setEnumConstants(std::shared_ptr<const EnumConstants> constants) { m_enumConstants = std::move(constants); }
    // Whether the array member's own row shows its bytes as text (a C char
    // array), when they are printable up to the first zero byte.
    bool textArray() const { return m_textArray; }
    void setTextArray(bool on) { m_textArray = on; }
    // A flexible array member (C's "T name[]"): it has no size of its own;
    // its first element stands for it at its offset.
    bool flexibleArray() const { return m_flexibleArray; }
    void setFlexibleArray(bool on) { m_flexibleArray = on; }

private:
    // The integer of a bit-field or enum member, formatted through its type
    // or named by its constant.
    std::string formatInteger(const uint8_t* data, int64_t available, bool swap) const;
    std::string formatText(const uint8_t* data, int64_t available) const;

    std::string m_name;
    std::string m_typeName;
    TypeNode* m_type = nullptr;
    TypeNode* m_parent = nullptr;
    int m_offset = 0;
    int m_arrayFlag = 0;
    int m_dimensionCount = 1;
    std::array<int, MaxDimensions> m_dimensions{1, 1, 1, 1, 1};
    int m_pointerFlag = 0;
    int m_bitOffset = 0;
    int m_bitWidth = 0;
    bool m_signedValue = false;
    bool m_textArray = false;
    bool m_flexibleArray = false;
    std::shared_ptr<const EnumConstants> m_enumConstants;
};

// Saturating helpers for 32-bit sizes.
int saturatedProduct(int64_t a, int64_t b);
