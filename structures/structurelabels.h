#pragma once
// The texts the structure editor and the structure view show for definitions
// and members.

// standard
#include <cstdint>
#include <string>
#include <vector>

class StructMember;
class TypeNode;

// kindPrefix followed by the qualified name: "(union)Outer::U".
std::string definitionLabel(const TypeNode& definition);
// "N/A" without a type; else the type's kindPrefix and qualified name.
std::string typeLabel(const StructMember& member);
// The name; for an array member every dimension as "[%d]" — or, given the
// indices of one element, every index; then "(%s)" of a non-empty type name.
std::string memberLabel(const StructMember& member, const std::vector<int>* indices = nullptr);
// The type label, one blank and the member label.
std::string memberRowLabel(const StructMember& member, const std::vector<int>* indices = nullptr);
// The indices of element k in row-major order (the last index changes fastest).
std::vector<int> elementIndices(const StructMember& member, int64_t k);
