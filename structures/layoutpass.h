#pragma once
// One walk over a definition and every type reachable from it through member
// types, children before parents, without recursion (a deep chain of member
// types cannot exhaust the stack). Each type is visited once per pass, so a
// type used by many members is laid out once (no blow-up on shared types). A
// member whose type is still open higher up the walk closes a cycle: it is
// left out of the parent's layout as an unresolved member would be.
// Internal to the type model; TypeNode::layout and TypeNode::alignment use it.

// standard
#include <unordered_map>
#include <unordered_set>

class TypeNode;

namespace detail {

class LayoutPass {
public:
    enum class Mode {
        Layout,        // lay out every type met and cache its size
        AlignmentOnly  // read cached sizes, change nothing
    };

    explicit LayoutPass(Mode mode) : m_mode(mode) {}

    void run(TypeNode* root);

    // For layoutMembers: whether a member type was laid out in this pass
    // (false for a type that closes a cycle), and its results.
    bool known(const TypeNode* type) const { return m_done.count(type) != 0; }
    int sizeOf(const TypeNode* type) const;
    int alignmentOf(const TypeNode* type) const;

private:
    struct Result {
        int size = 0;
        int alignment = 0;
    };
    void finish(TypeNode* node);

    Mode m_mode;
    std::unordered_map<const TypeNode*, Result> m_done;
    std::unordered_set<const TypeNode*> m_open;
};

}  // namespace detail
