#pragma once
// UnionType: a user union. Every member sits at offset 0 and the size is the
// largest member's size over all its elements; no rounding is applied, except
// under the compiler layout (TypeNode::compilerLayout), which pads it to its
// alignment.

// own
#include "structures/typenode.h"

class UnionType : public TypeNode {
public:
    explicit UnionType(std::string name = std::string());

    std::string kindPrefix() const override;

protected:
    int layoutMembers(const detail::LayoutPass& pass) override;
};
