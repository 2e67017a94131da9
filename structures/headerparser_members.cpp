// Member declarations of a definition body. Only the part of a declaration on
// the same line as its ";" counts, and the scanner reads declarations the
// simple way on purpose: «int a, b;» gives one member named b of type «int a,».

// own
#include "structures/headerparser.h"
#include "structures/headertext.h"
#include "structures/structmember.h"
#include "structures/typenode.h"
#include "structures/valuetext.h"

// standard
#include <algorithm>
#include <memory>
#include <string_view>

namespace detail {

namespace {

// Every occurrence of what removed, in one pass.
void removeAll(std::string& text, std::string_view what, bool& removed)
{
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    for (size_t found = text.find(what); found != std::string::npos; found = text.find(what, pos)) {
        result.append(text, pos, found - pos);
        pos = found + what.size();
        removed = true;
    }
    result.append(text, pos, std::string::npos);
    text.swap(result);
}

// A leading or trailing "*" marks a pointer; the stars go, and so do the
// blanks they leave («Node *» names Node, as «Node*» does).
bool takeStars(std::string& text)
{
    if (text.empty() || (text.front() != '*' && text.back() != '*'))
        return false;
    size_t first = text.find_first_not_of('*');
    if (first == std::string::npos) {
        text.clear();
        return true;
    }
    size_t last = text.find_last_not_of('*');
    text = trimmed(std::string_view(text).substr(first, last - first + 1));
    return true;
}

}  // namespace

// Text inside nested braces belongs to nested definitions; the text between
// them forms the member segments.
void HeaderParser::parseMembers(TypeNode& definition, size_t bodyStart, size_t bodyEnd) const
{
    int64_t depth = 0;
    size_t segmentStart = bodyStart;
    for (size_t i = bodyStart; i < bodyEnd; ++i) {
        if (m_text[i] == '{') {
            if (depth == 0)
                parseSegment(definition, segmentStart, i);
            ++depth;
        } else if (m_text[i] == '}' && depth > 0) {
            if (--depth == 0)
                segmentStart = i + 1;
        }
    }
    if (depth == 0)
        parseSegment(definition, segmentStart, bodyEnd);
}

void HeaderParser::parseSegment(TypeNode& definition, size_t start, size_t end) const
{
    size_t declarationStart = start;
    for (size_t i = start; i < end; ++i) {
        const char c = m_text[i];
        if (c == '\r' || c == '\n') {
            declarationStart = i + 1;
        } else if (c == ';') {
            parseDeclaration(definition, m_text.substr(declarationStart, i - declarationStart));
            declarationStart = i + 1;
        }
    }
}

void HeaderParser::parseDeclaration(TypeNode& definition, const std::string& text) const
{
    const std::string declaration = trimmed(text);

    // Every "[" ... "]" pair gives a dimension; extents below 1 become 1 and
    // only the first five are kept.
    std::vector<int> dimensions;
    for (size_t open = declaration.find('['); open != std::string::npos; open = declaration.find('[', open)) {
        size_t close = declaration.find(']', open + 1);
        if (close == std::string::npos)
            break;
        if (dimensions.size() < StructMember::MaxDimensions)
            dimensions.push_back(std::max(1, leadingInt(trimmed(declaration.substr(open + 1, close - open - 1)))));
        open = close + 1;
    }

    const size_t blank = declaration.find_last_of(' ');
    const size_t tab = declaration.find_last_of('\t');
    size_t split = std::string::npos;
    if (blank != std::string::npos && tab != std::string::npos)
        split = std::max(blank, tab);
    else
        split = blank != std::string::npos ? blank : tab;
    if (split == std::string::npos || declaration.find('(') != std::string::npos)
        return;

    std::string memberText = declaration.substr(split + 1);
    memberText = memberText.substr(0, memberText.find('['));
    std::string typeText = trimmed(std::string_view(declaration).substr(0, split));
    bool removed = false;
    removeAll(typeText, "struct ", removed);
    if (!removed)
        removeAll(typeText, "struct\t", removed);
    typeText = trimmed(typeText);
    if (typeText.empty() || memberText.empty())
        return;

    auto member = std::make_unique<StructMember>();
    if (takeStars(typeText))
        member->setPointerFlag(1);
    if (takeStars(memberText))
        member->setPointerFlag(1);
    // The first text left names the type, a second one the member.
    if (typeText.empty() && memberText.empty())
        return;
    if (!typeText.empty()) {
        member->setTypeName(typeText);
        member->setName(memberText);
    } else {
        member->setTypeName(memberText);
    }
    StructMember* added = definition.addMember(std::move(member));
    if (!dimensions.empty())
        added->setDimensions(1, dimensions);
}

}  // namespace detail
