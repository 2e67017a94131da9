// own
#include "structures/headerpreprocessor.h"
#include "structures/headertext.h"

// standard
#include <algorithm>

namespace detail {

namespace {

// Overwrites [from, to) with spaces, line breaks included; both ends are clamped to the text's
// size, so blank(text, 8, 15) on a 10-character text fills 8 and 9 only.
void blank(std::string& text, size_t from, size_t to)
{
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
              text.begin() + static_cast<std::ptrdiff_t>(std::min(to, text.size())), ' ');
}

// The keyword stands at pos and a blank, tab or line break follows it (so a
// directive at the very end of the text matches nothing).
bool matches(const std::string& text, size_t pos, std::string_view keyword)
{
    size_t after = pos + keyword.size();
    // The blank required after the keyword keeps prefixes apart: in "#ifdef X" the keyword "#if"
    // is followed by 'd' and does not match, and "#else" does not match "#elseif".
    return after < text.size() && std::string_view(text).substr(pos, keyword.size()) == keyword
        && isBlankOrBreak(text[after]);
}

}  // namespace

// Positions are pushed in increasing order, so m_positions is sorted, which the lower_bound
// searches below rely on; later edits to the text do not update them.
CharacterIndex::CharacterIndex(const std::string& text, std::string_view characters)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (characters.find(text[i]) != std::string_view::npos)
            m_positions.push_back(i);
    }
}

size_t CharacterIndex::next(size_t pos, size_t end) const
{
    auto it = std::lower_bound(m_positions.begin(), m_positions.end(), pos);
    // With positions {3, 9}, next(4, 8) finds 9, which is not before 8, so 8 is returned.
    return it != m_positions.end() && *it < end ? *it : end;
}

size_t CharacterIndex::countBefore(size_t pos) const
{
    // The index of the first position not below pos is the count of those below it: with {3, 9},
    // countBefore(9) is 1.
    return static_cast<size_t>(std::lower_bound(m_positions.begin(), m_positions.end(), pos) - m_positions.begin());
}

size_t CharacterIndex::previous(size_t pos) const
{
    auto it = std::lower_bound(m_positions.begin(), m_positions.end(), pos);
    // With {3, 9}, previous(9) gives 3 and previous(3) gives npos.
    return it == m_positions.begin() ? std::string::npos : *(it - 1);
}

void HeaderPreprocessor::blankComments(std::string& text)
{
    // Line comments go first; the search resumes at the line break, which is kept so the lines the
    // directive pass indexes stay as they were.
    for (size_t pos = text.find("//"); pos != std::string::npos; pos = text.find("//", pos)) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) {
            blank(text, pos, text.size());
            break;
        }
        blank(text, pos, end);
        pos = end;
    }
    for (size_t pos = text.find("/*"); pos != std::string::npos; pos = text.find("/*", pos)) {
        size_t close = text.find("*/", pos + 2);
        if (close == std::string::npos) {
            blank(text, pos, text.size());
            break;
        }
        blank(text, pos, close + 2);
        pos = close + 2;
    }
}

void HeaderPreprocessor::runDirectives(std::string& text)
{
    // A directive blanks only its own line or text before it, so from the
    // current "#" on the indexes stay true.
    const LineBreaks breaks(text);
    const CharacterIndex blanks(text, " ");
    const CharacterIndex tabs(text, "\t");
    // The pointers let argumentOf reach the indexes, which live only for this call; they are reset
    // to null at the end so nothing keeps pointing at the destroyed locals.
    m_breaks = &breaks;
    m_blanks = &blanks;
    m_tabs = &tabs;
    // Clears argumentOf's line cache so positions from an earlier call are not reused.
    m_lastLineEnd = std::string::npos;
    for (size_t pos = text.find('#'); pos != std::string::npos; pos = text.find('#', pos + 1)) {
        const size_t lineEnd = breaks.next(pos, text.size());
        if (!m_skipping && matches(text, pos, "#define")) {
            std::string_view symbol = argumentOf(text, pos);
            if (!symbol.empty())
                define(symbol);
            // keepConstant reads the name and value from this line, so it must run before the line
            // is blanked.
            keepConstant(text, pos, lineEnd);
            blank(text, pos, lineEnd);
        } else if (!m_skipping && matches(text, pos, "#pragma")) {
            keepPack(text, pos, lineEnd);
        } else if (matches(text, pos, "#ifdef") || matches(text, pos, "#ifndef")) {
            const bool isIfndef = matches(text, pos, "#ifndef");
            // 0 marks a condition this pass decides; only such entries let "#else" and "#endif"
            // start or stop skipping.
            m_conditions.push_back(0);
            // A block is skipped when the symbol's presence equals isIfndef: "#ifdef A" with A
            // unknown gives false == false and skips; "#ifndef GUARD" with GUARD unknown keeps.
            // Inside a skipped block no new skip starts, but the entry is still pushed so its
            // "#endif" pairs up.
            if (!m_skipping && isDefined(argumentOf(text, pos)) == isIfndef)
                startSkipping(pos);
            blank(text, pos, pos + (isIfndef ? 7 : 6));
        } else if (matches(text, pos, "#if")) {
            // The line is blanked and 1 pushed, so this block's "#else" and "#endif" change no
            // skipping and both branches stay.
            blank(text, pos, lineEnd);
            m_conditions.push_back(1);
        } else if (matches(text, pos, "#elseif")) {
            blank(text, pos, lineEnd);
        } else if (matches(text, pos, "#else")) {
            blank(text, pos, pos + 5);
            // For "#ifdef A ... #else ... #endif" with A unknown, the "#ifdef" made the stack size
            // 2 and skips at depth 1, which equals size - 1 here, so the region through this "#"
            // is blanked; with A known this "#else" starts the skip instead. A skip begun by an
            // outer block is left alone.
            if (m_conditions.back() == 0) {
                if (m_skipping && m_skipDepth == m_conditions.size() - 1)
                    stopSkipping(text, pos);
                else if (!m_skipping)
                    startSkipping(pos);
            }
        } else if (matches(text, pos, "#endif")) {
            blank(text, pos, pos + 6);
            // Only a skip begun at this block's own depth ends here; an outer skip runs on past an
            // inner "#endif".
            if (m_conditions.back() == 0 && m_skipping && m_skipDepth == m_conditions.size() - 1)
                stopSkipping(text, pos);
            // An unmatched "#endif" never pops the bottom entry.
            if (m_conditions.size() > 1)
                m_conditions.pop_back();
        }
    }
    m_breaks = nullptr;
    m_blanks = nullptr;
    m_tabs = nullptr;
}

namespace {

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Line breaks are not skipped.
size_t skipBlanks(const std::string& text, size_t pos, size_t end)
{
    while (pos < end && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    return pos;
}

}  // namespace

void HeaderPreprocessor::keepConstant(const std::string& text, size_t pos, size_t lineEnd)
{
    // pos + 7 steps past "#define"; for "#define SIZE 16" the name is "SIZE" and the value "16".
    const size_t nameStart = skipBlanks(text, pos + 7, lineEnd);
    size_t nameEnd = nameStart;
    while (nameEnd < lineEnd && isNameCharacter(text[nameEnd]))
        ++nameEnd;
    // "#define F (x)" has a blank before the bracket and keeps "(x)" as a constant.
    if (nameEnd == nameStart || (nameEnd < lineEnd && text[nameEnd] == '('))
        return;
    std::string value = trimmed(std::string_view(text).substr(nameEnd, lineEnd - nameEnd));
    // A define without a value, such as an include guard, keeps no constant.
    if (!value.empty())
        m_constants.define(std::string_view(text).substr(nameStart, nameEnd - nameStart), value);
}

// "#pragma pack(N)", "(push)", "(push, N)", "(push, name, N)", "(pop)",
// "(pop, name)" and "()"; the value in force is recorded after each.
void HeaderPreprocessor::keepPack(const std::string& text, size_t pos, size_t lineEnd)
{
    size_t at = skipBlanks(text, pos + 7, lineEnd);
    if (text.compare(at, 4, "pack") != 0)
        return;
    at = skipBlanks(text, at + 4, lineEnd);
    const size_t close = text.find(')', at);
    // The list must open right after "pack" and close on the same line, else nothing is recorded.
    if (at >= lineEnd || text[at] != '(' || close == std::string::npos || close > lineEnd)
        return;
    std::string arguments = text.substr(at + 1, close - at - 1);
    int current = m_packChanges.empty() ? 0 : m_packChanges.back().pack;
    int value = -1;
    bool push = false;
    bool pop = false;
    size_t start = 0;
    // "<=" lets an empty "()" run once with an empty word. Words other than push, pop and numbers
    // of at most three digits, such as a stack name, are ignored; the digit limit keeps std::stoi
    // in range.
    while (start <= arguments.size()) {
        size_t comma = arguments.find(',', start);
        if (comma == std::string::npos)
            comma = arguments.size();
        const std::string word = trimmed(std::string_view(arguments).substr(start, comma - start));
        if (word == "push")
            push = true;
        else if (word == "pop")
            pop = true;
        else if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos && word.size() < 4)
            value = std::stoi(word);
        start = comma + 1;
    }
    // With 8 in force, "(push, 2)" saves 8 and sets 2, "(pop)" restores 8, "()" sets 0. A pop on
    // an empty stack gives 0, and a number given with pop is ignored.
    if (pop) {
        current = m_packStack.empty() ? 0 : m_packStack.back();
        if (!m_packStack.empty())
            m_packStack.pop_back();
    } else if (push) {
        m_packStack.push_back(current);
    }
    if (value >= 0 && !pop)
        current = value;
    else if (value < 0 && !push && !pop)
        current = 0;  // "#pragma pack()": the default again
    m_packChanges.push_back({pos, current});
}

// Each line's trimmed end is found once, however many directives it holds.
std::string_view HeaderPreprocessor::argumentOf(const std::string& text, size_t pos) const
{
    const size_t lineEnd = m_breaks->next(pos, text.size());
    // A new line end means a new line: its trailing blanks and breaks are trimmed once, never back
    // past pos.
    if (lineEnd != m_lastLineEnd) {
        size_t trimmedEnd = lineEnd;
        while (trimmedEnd > pos && isBlankOrBreak(text[trimmedEnd - 1]))
            --trimmedEnd;
        m_lastLineEnd = lineEnd;
        m_lastTrimmedEnd = trimmedEnd;
    }
    // A later directive on the same line can lie past the cached trimmed end; max keeps end from
    // falling before pos.
    const size_t end = std::max(m_lastTrimmedEnd, pos);
    // For "#ifdef  FOO" the split is at 6, start moves on to 8 and "FOO" is returned; a bare
    // "#endif" has neither and gives an empty view.
    size_t split = m_blanks->next(pos, end);
    if (split == end)
        split = m_tabs->next(pos, end);
    if (split == end)
        return std::string_view();
    size_t start = split + 1;
    while (start < end && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return std::string_view(text).substr(start, end - start);
}

bool HeaderPreprocessor::isDefined(std::string_view symbol) const
{
    // Symbols are bucketed by length, so only names of the same size are compared, linearly.
    auto it = m_symbolsByLength.find(symbol.size());
    if (it == m_symbolsByLength.end())
        return false;
    return std::find(it->second.begin(), it->second.end(), symbol) != it->second.end();
}

void HeaderPreprocessor::define(std::string_view symbol)
{
    // A repeated define is stored again; isDefined only asks whether one exists.
    m_symbolsByLength[symbol.size()].emplace_back(symbol);
}

void HeaderPreprocessor::startSkipping(size_t pos)
{
    m_skipping = true;
    // The depth is the top condition's index, which the closing directive must match; skipStart is
    // the opening "#", so that directive is blanked too.
    m_skipDepth = m_conditions.size() - 1;
    m_skipStart = pos;
}

// Blanks the skipped region up to and including the directive's "#".
void HeaderPreprocessor::stopSkipping(std::string& text, size_t pos)
{
    // Line breaks in the region become spaces as well, so the skipped block turns into one run of
    // blanks.
    blank(text, m_skipStart, pos + 1);
    m_skipping = false;
    m_skipDepth = 0;
}

}  // namespace detail
