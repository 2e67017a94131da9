// Member declarations of a definition body. Only the part of a declaration on
// the same line as its ";" counts, and the scanner reads declarations the
// simple way on purpose: «int a, b;» gives one member named b of type «int a,».
// What it cannot read is noted as the place where the definition ends.

// own
#include "structures/headerparser.h"
#include "structures/headertext.h"
#include "structures/structmember.h"
#include "structures/typenode.h"
#include "structures/typeregistry.h"
#include "structures/valuetext.h"

// standard
#include <algorithm>
#include <climits>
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

bool startsWithWord(const std::string& text, std::string_view word)
{
    return text.size() > word.size() && text.compare(0, word.size(), word) == 0
        && (text[word.size()] == ' ' || text[word.size()] == '\t');
}

// «union X» names X; «enum X» is an enum, which takes the room of an int.
// «const» and «volatile» in front change nothing of the layout.
void dropTagKeyword(std::string& typeText)
{
    while (startsWithWord(typeText, "const") || startsWithWord(typeText, "volatile"))
        typeText = trimmed(std::string_view(typeText).substr(typeText[0] == 'c' ? 5 : 8));
    if (startsWithWord(typeText, "union"))
        typeText = trimmed(std::string_view(typeText).substr(5));
    else if (startsWithWord(typeText, "enum"))
        typeText = "signed long";
}

bool isBitField(const std::string& declaration)
{
    const size_t colon = declaration.find(':');
    return colon != std::string::npos && declaration.find("::") == std::string::npos;
}

bool isAllDigits(const std::string& text)
{
    return text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void HeaderParser::noteCut(const TypeNode& definition, size_t position, HeaderImportProblem::Reason reason,
                           const std::string& text)
{
    m_cuts.emplace(&definition, Cut{definition.members().size(), lineAt(position), reason, text});
}

// Text inside nested braces belongs to nested definitions; the text between
// them forms the member segments. The declarators right after the body of a
// nested definition or an enum are members of that type.
void HeaderParser::parseMembers(TypeNode& definition, size_t bodyStart, size_t bodyEnd)
{
    int64_t depth = 0;
    size_t segmentStart = bodyStart;
    TypeNode* nested = nullptr;
    bool isEnum = false;
    for (size_t i = bodyStart; i < bodyEnd; ++i) {
        if (m_text[i] == '{') {
            if (depth == 0) {
                parseSegment(definition, segmentStart, i);
                auto found = m_nestedByBody.find(i + 1);
                nested = found == m_nestedByBody.end() ? nullptr : found->second;
                std::string before = trimmed(std::string_view(m_text).substr(segmentStart, i - segmentStart));
                const size_t lineStart = before.find_last_of("\r\n;");
                before = trimmed(std::string_view(before).substr(lineStart == std::string::npos ? 0 : lineStart + 1));
                isEnum = nested == nullptr && (before == "enum" || startsWithWord(before, "enum"));
            }
            ++depth;
        } else if (m_text[i] == '}' && depth > 0) {
            if (--depth == 0) {
                segmentStart = i + 1;
                if (nested != nullptr || isEnum) {
                    segmentStart = readBodyDeclarators(definition, nested, i, bodyEnd);
                    i = segmentStart - 1;
                }
                nested = nullptr;
                isEnum = false;
            }
        }
    }
    if (depth == 0)
        parseSegment(definition, segmentStart, bodyEnd);
}

size_t HeaderParser::readBodyDeclarators(TypeNode& definition, TypeNode* nested, size_t closing, size_t end)
{
    // Up to the ";", unless a brace comes first (then there are none): each
    // character is looked at once, however many bodies follow each other.
    size_t semicolon = closing + 1;
    while (semicolon < end && m_text[semicolon] != ';' && m_text[semicolon] != '{' && m_text[semicolon] != '}')
        ++semicolon;
    if (semicolon >= end || m_text[semicolon] != ';')
        return closing + 1;
    const std::string text = trimmed(std::string_view(m_text).substr(closing + 1, semicolon - closing - 1));
    m_bitFields.erase(&definition);
    if (text.empty()) {
        // «union { ... };»: an anonymous member; a named nested definition
        // without declarator declares a type only, and so does an enum.
        if (nested != nullptr && nested->name().empty()) {
            nested->setName("anonymous_" + std::to_string(definition.nestedTypes().size()));
            auto member = std::make_unique<StructMember>(nested);
            noteMember(definition.addMember(std::move(member)), closing);
        }
        return semicolon + 1;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        std::string declarator = trimmed(std::string_view(text).substr(start, comma - start));
        start = comma + 1;
        std::vector<int> dimensions;
        std::string problem;
        HeaderImportProblem::Reason reason = HeaderImportProblem::UnknownDimension;
        if (!readDimensions(declarator, dimensions, problem, reason))
            noteCut(definition, closing, reason, problem);
        declarator = trimmed(std::string_view(declarator).substr(0, declarator.find('[')));
        auto member = std::make_unique<StructMember>();
        if (takeStars(declarator))
            member->setPointerFlag(1);
        if (nested != nullptr && nested->name().empty())
            nested->setName(declarator.empty() ? "anonymous_" + std::to_string(definition.nestedTypes().size())
                                               : declarator);
        if (declarator.empty() || declarator.find_first_of(" \t()") != std::string::npos) {
            noteCut(definition, closing, HeaderImportProblem::UnreadableDeclaration, text);
            return semicolon + 1;
        }
        member->setName(declarator);
        if (nested == nullptr)
            member->setTypeName("signed long");
        else if (member->pointerFlag() == 1)
            member->setTypeName(nested->name());
        else
            member->setType(nested);
        StructMember* added = definition.addMember(std::move(member));
        noteMember(added, closing);
        if (!dimensions.empty())
            added->setDimensions(1, dimensions);
    }
    return semicolon + 1;
}

void HeaderParser::parseSegment(TypeNode& definition, size_t start, size_t end)
{
    size_t declarationStart = start;
    for (size_t i = start; i < end; ++i) {
        const char c = m_text[i];
        if (c == '\r' || c == '\n') {
            declarationStart = i + 1;
        } else if (c == ';') {
            parseDeclaration(definition, m_text.substr(declarationStart, i - declarationStart), declarationStart);
            declarationStart = i + 1;
        }
    }
}

// Every "[" ... "]" pair gives a dimension; extents below 1 (an empty or
// zero one: a flexible array) become 1 and only the first five are kept. A
// dimension is a constant expression; one that cannot be evaluated is read
// by its leading digits as before, and false tells the caller (problem: its
// text). So does an extent outside 0 .. 2147483647, which is not shortened
// into range: the definition ends there instead.
bool HeaderParser::readDimensions(const std::string& declaration, std::vector<int>& dimensions,
                                  std::string& problem, HeaderImportProblem::Reason& reason) const
{
    bool understood = true;
    const auto refuse = [&](const std::string& inside, HeaderImportProblem::Reason why) {
        if (!understood)
            return;
        understood = false;
        problem = inside;
        reason = why;
    };
    int64_t elements = 1;
    for (size_t open = declaration.find('['); open != std::string::npos; open = declaration.find('[', open)) {
        size_t close = declaration.find(']', open + 1);
        if (close == std::string::npos)
            break;
        const std::string inside = trimmed(declaration.substr(open + 1, close - open - 1));
        int extent = leadingInt(inside);
        int64_t value = 0;
        if (isAllDigits(inside)) {
            // Digits past the int range, however many: leading zeros do not count.
            const size_t first = std::min(inside.find_first_not_of('0'), inside.size());
            const std::string_view digits = std::string_view(inside).substr(first);
            if (digits.size() > 10 || (digits.size() == 10 && digits > "2147483647"))
                refuse(inside, HeaderImportProblem::DimensionOutOfRange);
        } else if (m_scan.constants != nullptr && m_scan.constants->evaluate(inside, value)) {
            if (value < 0 || value > INT32_MAX)
                refuse(inside, HeaderImportProblem::DimensionOutOfRange);
            extent = static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX));
        } else {
            refuse(inside, HeaderImportProblem::UnknownDimension);
        }
        // The elements of all dimensions are counted in an int too.
        elements = std::min<int64_t>(elements * std::max(1, extent), int64_t(INT32_MAX) + 1);
        if (elements > INT32_MAX)
            refuse(inside, HeaderImportProblem::DimensionOutOfRange);
        if (dimensions.size() < StructMember::MaxDimensions)
            dimensions.push_back(std::max(1, extent));
        open = close + 1;
    }
    return understood;
}

// «unsigned int a : 3;»: consecutive bit-fields of one type share a member
// of that type (their containing unit) while their widths fit in it; the
// member is named after the fields and their widths («a:3,b:5»). A width of
// 0 closes the unit.
bool HeaderParser::readBitField(TypeNode& definition, const std::string& declaration, size_t position)
{
    const size_t colon = declaration.find(':');
    const std::string left = trimmed(std::string_view(declaration).substr(0, colon));
    const std::string widthText = trimmed(std::string_view(declaration).substr(colon + 1));
    int64_t width = 0;
    if (m_scan.constants == nullptr || !m_scan.constants->evaluate(widthText, width) || width < 0) {
        noteCut(definition, position, HeaderImportProblem::UnreadableDeclaration, declaration);
        return true;
    }
    const size_t split = left.find_last_of(" \t");
    std::string typeText = left;
    std::string name;
    if (split != std::string::npos && !m_registry.findType(left)) {
        typeText = trimmed(std::string_view(left).substr(0, split));
        name = left.substr(split + 1);
    }
    dropTagKeyword(typeText);
    const TypeNode* type = m_registry.findType(typeText);
    if (type == nullptr || !type->members().empty() || type->size() < 1 || width > int64_t(type->size()) * 8) {
        noteCut(definition, position, HeaderImportProblem::UnknownType, typeText);
        return true;
    }
    BitFieldUnit& unit = m_bitFields[&definition];
    if (width == 0) {
        unit = BitFieldUnit();
        return true;
    }
    const std::string field = name + ":" + std::to_string(width);
    const bool shares = unit.member != nullptr && !definition.members().empty()
        && definition.members().back().get() == unit.member && unit.typeName == typeText
        && unit.usedBits + width <= unit.unitBits;
    if (shares) {
        unit.member->setName(unit.member->name() + "," + field);
        unit.usedBits += static_cast<int>(width);
        return true;
    }
    auto member = std::make_unique<StructMember>();
    member->setTypeName(typeText);
    member->setName(field);
    StructMember* added = definition.addMember(std::move(member));
    noteMember(added, position);
    unit = BitFieldUnit{added, typeText, static_cast<int>(width), type->size() * 8};
    return true;
}

namespace {

// Text between "[" and "]" removed (the brackets stay), so that blanks and
// parentheses of a dimension such as «[sizeof(struct T)]» do not count as
// those of the declaration.
std::string withoutDimensionText(const std::string& declaration)
{
    std::string out;
    out.reserve(declaration.size());
    size_t pos = 0;
    for (size_t open = declaration.find('['); open != std::string::npos; open = declaration.find('[', pos)) {
        const size_t close = declaration.find(']', open + 1);
        if (close == std::string::npos)
            break;
        out.append(declaration, pos, open + 1 - pos);
        pos = close;
    }
    out.append(declaration, pos, std::string::npos);
    return out;
}

}  // namespace

void HeaderParser::parseDeclaration(TypeNode& definition, const std::string& text, size_t position)
{
    const std::string written = trimmed(text);
    if (written.empty())
        return;
    if (isBitField(written) && readBitField(definition, written, position))
        return;
    m_bitFields.erase(&definition);

    std::vector<int> dimensions;
    std::string problem;
    HeaderImportProblem::Reason dimensionReason = HeaderImportProblem::UnknownDimension;
    const bool dimensionsUnderstood = readDimensions(written, dimensions, problem, dimensionReason);
    const std::string declaration = withoutDimensionText(written);

    const size_t blank = declaration.find_last_of(' ');
    const size_t tab = declaration.find_last_of('\t');
    size_t split = std::string::npos;
    if (blank != std::string::npos && tab != std::string::npos)
        split = std::max(blank, tab);
    else
        split = blank != std::string::npos ? blank : tab;
    if (split == std::string::npos || declaration.find('(') != std::string::npos) {
        noteCut(definition, position, HeaderImportProblem::UnreadableDeclaration, written);
        return;
    }

    std::string memberText = declaration.substr(split + 1);
    memberText = memberText.substr(0, memberText.find('['));
    std::string typeText = trimmed(std::string_view(declaration).substr(0, split));
    bool removed = false;
    removeAll(typeText, "struct ", removed);
    if (!removed)
        removeAll(typeText, "struct\t", removed);
    typeText = trimmed(typeText);
    dropTagKeyword(typeText);
    if (typeText.empty() || memberText.empty()) {
        noteCut(definition, position, HeaderImportProblem::UnreadableDeclaration, written);
        return;
    }

    auto member = std::make_unique<StructMember>();
    if (takeStars(typeText))
        member->setPointerFlag(1);
    if (takeStars(memberText))
        member->setPointerFlag(1);
    // The first text left names the type, a second one the member.
    if (typeText.empty() && memberText.empty()) {
        noteCut(definition, position, HeaderImportProblem::UnreadableDeclaration, written);
        return;
    }
    if (typeText.find(',') != std::string::npos)
        noteCut(definition, position, HeaderImportProblem::UnreadableDeclaration, written);
    if (!dimensionsUnderstood)
        noteCut(definition, position, dimensionReason, problem);
    if (!typeText.empty()) {
        member->setTypeName(typeText);
        member->setName(memberText);
    } else {
        member->setTypeName(memberText);
    }
    StructMember* added = definition.addMember(std::move(member));
    noteMember(added, position);
    if (!dimensions.empty())
        added->setDimensions(1, dimensions);
}

}  // namespace detail
