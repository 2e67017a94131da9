#pragma once
// Definition and member parsing of a header import, on text whose comments
// and directives are already blanked. Works on index ranges of one text: the
// body of a definition is read as if its closing brace ended the text.
// Besides the definitions it notes, per definition, the first place it could
// not understand (the import ends the definition there once the member types
// are resolved, see headerimport.cpp). Internal to the import (headerimport.h).

// own
#include "structures/headerimportreport.h"
#include "structures/headerpreprocessor.h"

// standard
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class StructMember;
class StructurePrompts;
class TypeNode;
class TypeRegistry;

namespace detail {

// What the earlier stages found that the parser needs.
struct HeaderScan {
    const HeaderConstants* constants = nullptr;
    const std::vector<HeaderPreprocessor::PackChange>* packChanges = nullptr;
    std::vector<size_t> packedAttributes;  // positions of blanked "__attribute__((packed))", ascending
};

class HeaderParser {
public:
    // The first place of a definition that was not understood: the members
    // from memberIndex on are to go.
    struct Cut {
        size_t memberIndex = 0;
        int line = 0;
        HeaderImportProblem::Reason reason = HeaderImportProblem::UnknownType;
        std::string text;
    };

    HeaderParser(TypeRegistry& registry, StructurePrompts& prompts, int pack, const std::string& text,
                 const HeaderScan& scan);

    // Top-level definitions one after another until one cannot be read.
    void parseAll();

    const std::unordered_map<const TypeNode*, Cut>& cuts() const { return m_cuts; }
    // The line of a member's declaration (0 for a member the parser did not
    // make). The first question sorts the positions noted while parsing, so
    // that parsing itself only appends to a list.
    int lineOf(const StructMember* member) const;
    // Where the import stopped (line 0: it did not stop): a keyword that
    // opens no definition, or a body without its closing brace.
    const HeaderImportProblem& stop() const { return m_stop; }
    // The first definition nested deeper than the import reads (line 0: none).
    const HeaderImportProblem& tooDeep() const { return m_tooDeep; }
    int lineAt(size_t position) const;

private:
    struct Keyword {
        int kind = 0;            // 1 struct, 3 union
        bool typedefBefore = false;
        std::string name;
        size_t start = 0;        // the keyword's first character
        size_t stop = 0;         // the character that ended the name
        size_t bodyStart = 0;    // just after the "{"
    };
    enum class Found { Definition, Declaration, Nothing };
    static constexpr size_t None = static_cast<size_t>(-1);
    static constexpr size_t MaxTypedefPart = 1024;

    // One definition searched from pos within [pos, end); the position after
    // its closing brace, or None when there is none.
    size_t parseDefinition(size_t pos, size_t end, TypeNode* enclosing, int depth);
    Found findKeyword(size_t pos, size_t end, Keyword& keyword) const;
    void noteTooDeep(size_t pos, size_t end, const TypeNode* enclosing);
    size_t findKeywordStart(size_t pos, size_t end, int& kind) const;
    size_t findClosingBrace(size_t bodyStart, size_t end) const;
    int packAt(size_t keywordStart, size_t bodyStart, size_t closing, size_t end) const;
    void readTypedefNames(TypeNode& definition, size_t closing, size_t end) const;
    void parseMembers(TypeNode& definition, size_t bodyStart, size_t bodyEnd);
    void parseSegment(TypeNode& definition, size_t start, size_t end);
    void parseDeclaration(TypeNode& definition, const std::string& declaration, size_t position);
    // The declarators after the body of a nested definition or enum
    // («union { ... } d_un;»): members of that type; none gives one member
    // without a name (an anonymous structure or union). The position after
    // the ";" that ends them.
    size_t readBodyDeclarators(TypeNode& definition, TypeNode* nested, size_t closing, size_t end);
    // false when a dimension is not understood (reason UnknownDimension) or
    // lies outside 0 .. 2147483647 (DimensionOutOfRange); problem: its text.
    bool readDimensions(const std::string& declaration, std::vector<int>& dimensions, std::string& problem,
                        HeaderImportProblem::Reason& reason) const;
    bool readBitField(TypeNode& definition, const std::string& declaration, size_t position);
    void noteCut(const TypeNode& definition, size_t position, HeaderImportProblem::Reason reason,
                 const std::string& text);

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

    // The unit that consecutive bit-fields of one type share.
    struct BitFieldUnit {
        StructMember* member = nullptr;
        std::string typeName;
        int usedBits = 0;
        int unitBits = 0;
    };

    TypeRegistry& m_registry;
    StructurePrompts& m_prompts;
    int m_pack;
    const std::string& m_text;
    const HeaderScan& m_scan;
    LineBreaks m_breaks;
    CharacterIndex m_lineFeeds;
    CharacterIndex m_separators;
    CharacterIndex m_stars;
    mutable LineParts m_lineParts;

    std::unordered_map<size_t, TypeNode*> m_nestedByBody;  // body start -> nested definition
    std::unordered_map<const TypeNode*, Cut> m_cuts;
    void noteMember(const StructMember* member, size_t position);
    mutable std::vector<std::pair<const StructMember*, size_t>> m_memberPositions;
    mutable bool m_memberPositionsSorted = false;
    std::unordered_map<const TypeNode*, BitFieldUnit> m_bitFields;
    HeaderImportProblem m_stop;
    HeaderImportProblem m_tooDeep;
};

}  // namespace detail
