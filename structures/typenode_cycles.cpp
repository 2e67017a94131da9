// Containment checks: the editor's cycle check with its path, and the
// reachability test the loaders use before giving a member its type.

// own
#include "structures/structmember.h"
#include "structures/typenode.h"

// standard
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr size_t MaxPathEntries = 100;

void capPath(std::vector<const TypeNode*>& path)
{
    if (path.size() > MaxPathEntries)
        path.resize(MaxPathEntries);
}

// Depth first through the member graph below start (members in order, each
// member's type before the next member), looking for a member of type target.
// Returns the definition holding the first such member, or null. Each type is
// entered once, so graphs that already contain cycles end too.
const TypeNode* findHolderOf(const TypeNode* start, const TypeNode* target)
{
    struct Frame {
        const TypeNode* node;
        size_t next;
    };
    std::unordered_set<const TypeNode*> entered{start};
    std::vector<Frame> stack{{start, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const auto& members = frame.node->members();
        if (frame.next >= members.size()) {
            stack.pop_back();
            continue;
        }
        const TypeNode* type = members[frame.next++]->type();
        if (type == nullptr)
            continue;
        if (type == target)
            return frame.node;
        if (entered.insert(type).second)
            stack.push_back({type, 0});
    }
    return nullptr;
}

}  // namespace

bool TypeNode::containmentCycle(const StructMember* member, std::vector<const TypeNode*>& path) const
{
    path.clear();
    const TypeNode* type = member != nullptr ? member->type() : nullptr;
    if (type == nullptr)
        return false;

    // The type encloses this definition (or is it): the walked definitions
    // from the type down to this one, then the type again.
    std::vector<const TypeNode*> walked;
    for (const TypeNode* scope = this; scope != nullptr; scope = scope->parent()) {
        walked.push_back(scope);
        if (scope == type) {
            path.assign(walked.rbegin(), walked.rend());
            path.push_back(type);
            capPath(path);
            return true;
        }
    }

    // The type reaches itself through its members (through this definition,
    // since the member was just added).
    if (const TypeNode* holder = findHolderOf(type, type)) {
        path = {type, holder, type};
        return true;
    }
    return false;
}

bool wouldContain(const TypeNode* type, const TypeNode* holder)
{
    if (type == nullptr || holder == nullptr)
        return false;
    return type == holder || findHolderOf(type, holder) != nullptr;
}

std::string cycleMessage(const std::vector<const TypeNode*>& path)
{
    std::string names;
    for (size_t i = 0; i < path.size() && i < MaxPathEntries; ++i) {
        if (i > 0)
            names += "->";
        names += path[i]->name();
    }
    return "Rotate path:\n" + names;
}
