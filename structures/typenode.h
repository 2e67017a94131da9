#pragma once
// TypeNode: the root of every value type, and itself a user structure.
// UnionType (a union) and ScalarType (the fourteen built-in types) derive from
// it. A definition owns its nested definitions and its members; its parent and
// the members' types are plain references. Every type names itself, tells its
// size and alignment, renders bytes as text (format) and parses text into
// bytes (parse); structures and unions have no value text of their own.
//
// Layout (layout/relayout) computes member offsets and the cached size under
// the pack value. It walks the member graph without recursion and guards
// against graphs that contain themselves, so no definition can hang it: a
// member whose type is already being laid out takes no room, as an unresolved
// member does. Cost: O(types and members reachable from the definition).
//
// Not thread-safe: the type model lives on the user-interface thread.

// standard
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StructMember;

namespace detail {
class LayoutPass;
}

class TypeNode {
public:
    enum Kind : int { KindStructure = 1, KindUnion = 3 };

    explicit TypeNode(std::string name = std::string());
    virtual ~TypeNode();
    TypeNode(const TypeNode&) = delete;
    TypeNode& operator=(const TypeNode&) = delete;

    // Lays out the members (afresh, through every member type) and caches the
    // size; returns it.
    virtual int layout();
    // The enclosing definitions' names and this one's, joined by "::".
    virtual std::string qualifiedName() const;
    const std::string& name() const { return m_name; }
    int size() const { return m_size; }
    // 0 when text denotes this type, non-zero otherwise. A definition accepts
    // its name, typedef name or pointer typedef name, exactly; an empty text
    // never denotes a type.
    virtual int matchName(const std::string& text) const;
    // relayout of each nested definition in order, then layout of this one.
    virtual void relayout();
    // Value text of the bytes at data (available bytes readable); empty for
    // structures and unions.
    virtual std::string format(const uint8_t* data, int64_t available, bool swap) const;
    // Bytes of a value text: exactly size() bytes, or none when the text is
    // refused (and always none for structures and unions).
    virtual std::vector<uint8_t> parse(const std::string& text, bool swap) const;
    // "(union)" for unions, empty otherwise.
    virtual std::string kindPrefix() const;

    // The size for a type without members; else the smaller of the pack and
    // the largest alignment among the member types.
    int alignment() const;

    int kind() const { return m_kind; }
    bool isUnion() const { return m_kind == KindUnion; }
    TypeNode* parent() const { return m_parent; }

    void setName(const std::string& name) { m_name = name; }
    const std::string& typedefName() const { return m_typedefName; }
    void setTypedefName(const std::string& name) { m_typedefName = name; }
    const std::string& pointerTypedefName() const { return m_pointerTypedefName; }
    void setPointerTypedefName(const std::string& name) { m_pointerTypedefName = name; }
    void setSize(int size) { m_size = size; }
    int pack() const { return m_pack; }
    void setPack(int pack) { m_pack = pack; }
    // The pack the layout works with: a pack below 1 acts as 1.
    int effectivePack() const { return m_pack < 1 ? 1 : m_pack; }
    int largestAlignment() const { return m_largestAlignment; }
    // The C compiler's rule instead of the step rule: each member at a
    // multiple of its own alignment (at most the pack), the size rounded up
    // to the definition's alignment at the end. Definitions read from C
    // headers use it, so their offsets are those of the header's compiler.
    bool compilerLayout() const { return m_compilerLayout; }
    void setCompilerLayout(bool on) { m_compilerLayout = on; }
    // A layout fixed by the compiler that read the definition (a header
    // imported through the C front end, or a library that kept it): the
    // members' offsets, the size and the alignment are its answers and no
    // layout of ours changes them. Changing the members ends it (the
    // structure editor then lays the definition out by the compiler rule).
    bool fixedLayout() const { return m_fixedLayout; }
    void setFixedLayout(int size, int alignment);
    void clearFixedLayout() { m_fixedLayout = false; }
    int fixedAlignment() const { return m_fixedAlignment; }
    // The byte order of the target the definition was laid out for.
    bool bigEndian() const { return m_bigEndian; }
    void setBigEndian(bool on) { m_bigEndian = on; }
    // The name of the target the compiler laid the definition out for
    // (empty for definitions of our own layout); shown beside its root row.
    const std::string& target() const { return m_target; }
    void setTarget(const std::string& target) { m_target = target; }

    // An empty name becomes the typedef name, else the pointer typedef name.
    void completeName();

    // Nested definitions (owned, in the order met).
    const std::vector<std::unique_ptr<TypeNode>>& nestedTypes() const { return m_nested; }
    TypeNode* addNested(std::unique_ptr<TypeNode> child);
    // Takes the child out without destroying it; null when it is not nested here.
    std::unique_ptr<TypeNode> removeNested(TypeNode* child);

    // Members (owned, in declaration order).
    const std::vector<std::unique_ptr<StructMember>>& members() const { return m_members; }
    StructMember* addMember(std::unique_ptr<StructMember> member);
    // Takes the member out; the caller destroys it or adds it again.
    std::unique_ptr<StructMember> removeMember(StructMember* member);
    // Swap places with the predecessor or successor; nothing happens at an end.
    void moveMemberUp(StructMember* member);
    void moveMemberDown(StructMember* member);
    bool hasMemberNamed(const std::string& name) const;

    // After member was added to this definition: true when its type would make
    // a structure contain itself. path gets the definitions of the cycle (at
    // most 100 entries), see cycleMessage().
    bool containmentCycle(const StructMember* member, std::vector<const TypeNode*>& path) const;

protected:
    TypeNode(std::string name, int kind, int size);

    friend class detail::LayoutPass;
    // One layout step once every member type is laid out in pass; the base
    // class places members one after another under the step rule.
    virtual int layoutMembers(const detail::LayoutPass& pass);

    std::string m_name;
    std::string m_typedefName;
    std::string m_pointerTypedefName;
    int m_size = 0;
    int m_kind = KindStructure;
    int m_pack = 1;
    int m_largestAlignment = 0;
    bool m_compilerLayout = false;
    bool m_fixedLayout = false;
    int m_fixedAlignment = 1;
    bool m_bigEndian = false;
    std::string m_target;

private:
    TypeNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TypeNode>> m_nested;
    std::vector<std::unique_ptr<StructMember>> m_members;
};

// "Rotate path:", a line break and the names of the path joined by "->".
std::string cycleMessage(const std::vector<const TypeNode*>& path);

// The scoped lookup of a member's type name: the start definition, its nested
// definitions, then the same from each enclosing definition outwards.
TypeNode* scopedFind(TypeNode* start, const std::string& name);

// True when a member of type `type` inside `holder` would make holder contain
// itself: type is holder, or holder is reachable from type through member
// types. O(reachable types and members).
bool wouldContain(const TypeNode* type, const TypeNode* holder);
