#pragma once
// Definition and member parsing of a header import, on text whose comments
// and directives are already blanked. Works on index ranges of one text: the
// body of a definition is read as if its closing brace ended the text.
// Internal to the import (headerimport.h).

// own
#include "structures/headerpreprocessor.h"

// standard
#include <string>
#include <string_view>
#include <vector>

class StructurePrompts;
class TypeNode;
class TypeRegistry;

namespace detail {

class HeaderParser {
public:
    HeaderParser(TypeRegistry& registry, StructurePrompts& prompts, int pack, const std::string& text);

    // Top-level definitions one after another until one cannot be read.
    void parseAll();

private:
    struct Keyword {
        int kind = 0;            // 1 struct, 3 union
        bool typedefBefore = false;
        std::string name;
        size_t bodyStart = 0;    // just after the "{"
    };
    static constexpr size_t None = static_cast<size_t>(-1);
    static constexpr size_t MaxTypedefPart = 1024;

    // One definition searched from pos within [pos, end); the position after
    // its closing brace, or None when there is none.
    size_t parseDefinition(size_t pos, size_t end, TypeNode* enclosing, int depth);
    bool findKeyword(size_t pos, size_t end, Keyword& keyword) const;
    size_t findKeywordStart(size_t pos, size_t end, int& kind) const;
    size_t findClosingBrace(size_t bodyStart, size_t end) const;
    void readTypedefNames(TypeNode& definition, size_t closing, size_t end) const;
    void parseMembers(TypeNode& definition, size_t bodyStart, size_t bodyEnd) const;
    void parseSegment(TypeNode& definition, size_t start, size_t end) const;
    void parseDeclaration(TypeNode& definition, const std::string& declaration) const;

    // The last plain and the last starred typedef part of one line, found
    // once per line: every definition closing on that line shares them.
    struct Part {
        size_t start = None;
        size_t end = None;
    };
    struct LineParts {
        size_t lineEnd = None;
        Part plain;
        Part starred;
    };
    const LineParts& partsOfLine(size_t lineEnd) const;
    static void applyPart(TypeNode& definition, std::string_view part);

    TypeRegistry& m_registry;
    StructurePrompts& m_prompts;
    int m_pack;
    const std::string& m_text;
    LineBreaks m_breaks;
    CharacterIndex m_separators;
    CharacterIndex m_stars;
    mutable LineParts m_lineParts;
};

}  // namespace detail
