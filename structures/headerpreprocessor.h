#pragma once
// The first two stages of a header import, on the private copy of the file
// text: comments and the handled directives are overwritten with blanks so
// that the definition parser can search the text freely. Only #define,
// #ifdef, #ifndef, #if, #elseif, #else and #endif are understood; "#if"
// conditions are not evaluated (both branches stay). Internal to the import.

// standard
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace detail {

// Positions of every carriage return and line feed, for fast "end of this
// line" questions on long texts.
class LineBreaks {
public:
    explicit LineBreaks(const std::string& text);
    // The first line break at or after pos and before end, or end.
    size_t next(size_t pos, size_t end) const;

private:
    std::vector<size_t> m_breaks;
};

class HeaderPreprocessor {
public:
    // "//" to the end of its line, then "/*" ... "*/" (line breaks inside
    // included), each overwritten with blanks.
    static void blankComments(std::string& text);
    // The directive pass over every "#", left to right.
    void runDirectives(std::string& text);

private:
    bool isDefined(std::string_view symbol) const;
    void define(std::string_view symbol);
    void startSkipping(size_t pos);
    void stopSkipping(std::string& text, size_t pos);

    std::unordered_map<size_t, std::vector<std::string>> m_symbolsByLength;
    std::vector<int> m_conditions{0};  // bottom entry 0; 1 for "#if" blocks
    bool m_skipping = false;
    size_t m_skipDepth = 0;
    size_t m_skipStart = 0;
};

}  // namespace detail
