#pragma once
// The declarations of a header import that are no structures or unions, read
// in one pass over the whole text before the definitions (so their order in
// the file does not matter): typedefs of scalars and of other named types
// become aliases in the registry, enum members become constants and named
// enums aliases of "signed long" (an enum takes the room of an int). And the
// "__attribute__((...))" texts are blanked, their "packed" ones remembered.
// Internal to the import (headerimport.h).

// own
#include "structures/headerimportreport.h"

// standard
#include <string>
#include <vector>

class TypeRegistry;

namespace detail {

class HeaderConstants;

// Blanks every "__attribute__((...))"; the positions of those that say
// "packed", ascending.
std::vector<size_t> blankAttributes(std::string& text);

// «typedef T NAME;», «typedef T *PNAME;», «typedef struct X Y;»,
// «typedef int (*FN)(int);» (a pointer) and «typedef int A, *PA;»; a typedef
// of an array or with a body is left to others (the body's definition reads
// its typedef names).
void readTypedefs(const std::string& text, TypeRegistry& registry);

// «enum [NAME] { A, B = 5, C } [typedef names];»: A = 0, B = 5, C = 6. An
// enum member whose value cannot be evaluated ends that enum's numbering; so
// does one whose value would pass the largest 64-bit value, which goes to
// problems (when given) with the enum's name and line.
void readEnums(const std::string& text, TypeRegistry& registry, HeaderConstants& constants,
               std::vector<HeaderImportProblem>* problems = nullptr);

}  // namespace detail
