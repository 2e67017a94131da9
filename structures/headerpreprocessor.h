#pragma once
// The first two stages of a header import, on the private copy of the file
// text: comments and the handled directives are overwritten with blanks so
// that the definition parser can search the text freely. Only #define,
// #ifdef, #ifndef, #if, #elseif, #else and #endif are understood; "#if"
// conditions are not evaluated (both branches stay). "#pragma pack" is read
// but left in the text, as every other directive is. Internal to the import.

// own
#include "structures/headerconstants.h"

// standard
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace detail {

// Positions of every occurrence of some characters in a text, for fast
// "next one from here" questions on long lines (a text of one long line must
// not cost a scan per directive or definition).
class CharacterIndex {
public:
    CharacterIndex(const std::string& text, std::string_view characters);
    // The first position at or after pos and before end, or end.
    size_t next(size_t pos, size_t end) const;
    // The last position before pos, or std::string::npos.
    size_t previous(size_t pos) const;
    // How many positions lie before pos.
    size_t countBefore(size_t pos) const;

private:
    std::vector<size_t> m_positions;
};

// Carriage returns and line feeds.
class LineBreaks : public CharacterIndex {
public:
    explicit LineBreaks(const std::string& text) : CharacterIndex(text, "\r\n") {}
};

class HeaderPreprocessor {
public:
    // The pack in force from a "#pragma pack" on: a value, or 0 for the pack
    // of the import.
    struct PackChange {
        size_t position = 0;
        int pack = 0;
    };

    // "//" to the end of its line, then "/*" ... "*/" (line breaks inside
    // included), each overwritten with blanks.
    static void blankComments(std::string& text);
    // The directive pass over every "#", left to right.
    void runDirectives(std::string& text);

    // Besides the symbol list the pass keeps what a dimension may need: the
    // "#define NAME value" lines as constants (function-like macros are not
    // kept), and the "#pragma pack" lines in text order. Directives in
    // skipped blocks give neither.
    HeaderConstants& constants() { return m_constants; }
    const std::vector<PackChange>& packChanges() const { return m_packChanges; }

private:
    // The line from pos, trimmed; the text after its first blank (else its
    // first tab), trimmed on the left; empty with neither.
    std::string_view argumentOf(const std::string& text, size_t pos) const;
    bool isDefined(std::string_view symbol) const;
    void define(std::string_view symbol);
    void startSkipping(size_t pos);
    void stopSkipping(std::string& text, size_t pos);
    void keepConstant(const std::string& text, size_t pos, size_t lineEnd);
    void keepPack(const std::string& text, size_t pos, size_t lineEnd);

    // Indexes of the text as the pass starts. A directive blanks only its own
    // line or text before it, so from the current "#" on they stay true.
    const LineBreaks* m_breaks = nullptr;
    const CharacterIndex* m_blanks = nullptr;
    const CharacterIndex* m_tabs = nullptr;
    mutable size_t m_lastLineEnd = std::string::npos;  // the line end last trimmed,
    mutable size_t m_lastTrimmedEnd = 0;               // and its trimmed end

    std::unordered_map<size_t, std::vector<std::string>> m_symbolsByLength;
    std::vector<int> m_conditions{0};  // bottom entry 0; 1 for "#if" blocks
    bool m_skipping = false;
    size_t m_skipDepth = 0;
    size_t m_skipStart = 0;

    HeaderConstants m_constants;
    std::vector<PackChange> m_packChanges;
    std::vector<int> m_packStack;
};

}  // namespace detail
