// own
#include "structures/layoutpass.h"
#include "structures/structmember.h"
#include "structures/typenode.h"

// standard
#include <algorithm>
#include <vector>

namespace detail {

// Walks depth-first with an explicit stack, and each frame's next field keeps its place in the
// member list. A member type is entered only if it is not finished and not open. A type open
// higher up is passed over, so a cycle ends there. A node is finished only after its whole member
// list has been scanned, so children finish before parents.
void LayoutPass::run(TypeNode* root)
{
    // A root already finished in this pass makes a second run do nothing.
    if (root == nullptr || known(root))
        return;
    struct Frame {
        TypeNode* node;
        size_t next;
    };
    std::vector<Frame> stack{{root, 0}};
    m_open.insert(root);
    while (!stack.empty()) {
        TypeNode* node = stack.back().node;
        const auto& members = node->members();
        TypeNode* child = nullptr;
        // The post-increment saves progress, so once the child finishes, this frame's scan resumes
        // after that member.
        while (stack.back().next < members.size() && child == nullptr) {
            TypeNode* type = members[stack.back().next++]->type();
            if (type != nullptr && !known(type) && m_open.count(type) == 0)
                child = type;
        }
        if (child != nullptr) {
            m_open.insert(child);
            stack.push_back({child, 0});
            continue;
        }
        finish(node);
        m_open.erase(node);
        stack.pop_back();
    }
}

// Every member type of node is known now, or open (a cycle).
void LayoutPass::finish(TypeNode* node)
{
    Result result;
    // AlignmentOnly reads the cached size instead of calling layoutMembers, so nothing changes.
    result.size = m_mode == Mode::Layout ? node->layoutMembers(*this) : node->size();
    if (node->fixedLayout()) {
        result.alignment = node->fixedAlignment();
    } else if (node->members().empty()) {
        // A type without members aligns to its own size, so an 8-byte scalar gets alignment 8.
        result.alignment = result.size;
    } else {
        // Null member types and member types still open (cycles) are left out. If every member is
        // like that, largest stays 0 and so does the alignment.
        int largest = 0;
        for (const auto& member : node->members()) {
            if (member->type() != nullptr && known(member->type()))
                largest = std::max(largest, alignmentOf(member->type()));
        }
        // The pack caps the largest member alignment: pack 4 with a member aligned to 8 gives 4.
        result.alignment = std::min(node->effectivePack(), largest);
    }
    m_done[node] = result;
}

int LayoutPass::sizeOf(const TypeNode* type) const
{
    auto it = m_done.find(type);
    // A type that is open or was never met in this pass reads as 0.
    return it == m_done.end() ? 0 : it->second.size;
}

int LayoutPass::alignmentOf(const TypeNode* type) const
{
    auto it = m_done.find(type);
    return it == m_done.end() ? 0 : it->second.alignment;
}

}  // namespace detail
