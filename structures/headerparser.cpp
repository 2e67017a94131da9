// Definitions: keyword, body, typedef names, registration and nesting.

// own
#include "structures/headerimport.h"
#include "structures/headerparser.h"
#include "structures/headertext.h"
#include "structures/typeregistry.h"
#include "structures/uniontype.h"

// standard
#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>

namespace detail {

namespace {

bool isDelimiter(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ';';
}

bool isFollower(char c)
{
    return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == '{';
}

}  // namespace

HeaderParser::HeaderParser(TypeRegistry& registry, StructurePrompts& prompts, int pack, const std::string& text,
                           const HeaderScan& scan)
    : m_registry(registry), m_prompts(prompts), m_pack(pack), m_text(text), m_scan(scan), m_breaks(text),
      m_lineFeeds(text, "\n"), m_separators(text, ",;"), m_stars(text, "*")
{
}

int HeaderParser::lineAt(size_t position) const
{
    return static_cast<int>(std::min<size_t>(m_lineFeeds.countBefore(position) + 1, INT_MAX));
}

void HeaderParser::noteMember(const StructMember* member, size_t position)
{
    m_memberPositions.emplace_back(member, position);
    m_memberPositionsSorted = false;
}

int HeaderParser::lineOf(const StructMember* member) const
{
    if (!m_memberPositionsSorted) {
        std::sort(m_memberPositions.begin(), m_memberPositions.end(), std::less<>());
        m_memberPositionsSorted = true;
    }
    auto found = std::lower_bound(m_memberPositions.begin(), m_memberPositions.end(),
                                  std::make_pair(member, size_t(0)), std::less<>());
    return found == m_memberPositions.end() || found->first != member ? 0 : lineAt(found->second);
}

// The pack of the import, unless a "#pragma pack" before the keyword set
// another, or the definition is declared packed (before its body or between
// its closing brace and the ";" after it).
int HeaderParser::packAt(size_t keywordStart, size_t bodyStart, size_t closing, size_t end) const
{
    const std::vector<size_t>& packed = m_scan.packedAttributes;
    const size_t declarationEnd = m_separators.next(closing, end);
    auto attribute = std::lower_bound(packed.begin(), packed.end(), keywordStart);
    for (; attribute != packed.end() && *attribute < declarationEnd; ++attribute) {
        if (*attribute < bodyStart || *attribute > closing)
            return 1;
    }
    if (m_scan.packChanges == nullptr)
        return m_pack;
    const std::vector<HeaderPreprocessor::PackChange>& changes = *m_scan.packChanges;
    auto after = std::upper_bound(changes.begin(), changes.end(), keywordStart,
                                  [](size_t at, const HeaderPreprocessor::PackChange& change) {
                                      return at < change.position;
                                  });
    if (after == changes.begin() || (after - 1)->pack <= 0)
        return m_pack;
    return (after - 1)->pack;
}

void HeaderParser::parseAll()
{
    size_t pos = 0;
    while (pos != None)
        pos = parseDefinition(pos, m_text.size(), nullptr, 0);
}

size_t HeaderParser::parseDefinition(size_t pos, size_t end, TypeNode* enclosing, int depth)
{
    if (depth > headerimport::MaxNestingDepth) {
        noteTooDeep(pos, end, enclosing);
        return None;
    }
    Keyword keyword;
    for (;;) {
        const Found found = findKeyword(pos, end, keyword);
        if (found == Found::Definition)
            break;
        if (found == Found::Nothing)
            return None;
        // A declaration that uses the keyword is passed over: «typedef struct
        // X Y;» at top level (an alias, read before), «struct X *next;» in a
        // body (a member). Anything else ends the search, and at top level
        // the import.
        const bool declaration = keyword.stop < end && m_text[keyword.stop] == ';';
        if (!declaration || (enclosing == nullptr && !keyword.typedefBefore)) {
            if (enclosing == nullptr) {
                m_stop.line = lineAt(keyword.start);
                m_stop.reason = HeaderImportProblem::NotADefinition;
                m_stop.text = trimmed(std::string_view(m_text).substr(keyword.start, keyword.stop - keyword.start));
            }
            return None;
        }
        pos = keyword.stop + 1;
    }
    const size_t closing = findClosingBrace(keyword.bodyStart, end);
    if (closing == None) {
        // Only a top-level body can lack its brace: a nested one lies
        // within its enclosing body, whose braces balance.
        if (enclosing == nullptr)
            m_stop = {keyword.name, lineAt(keyword.start), HeaderImportProblem::Unterminated, std::string()};
        return None;
    }

    std::unique_ptr<TypeNode> created;
    if (keyword.kind == TypeNode::KindUnion)
        created = std::make_unique<UnionType>(keyword.name);
    else
        created = std::make_unique<TypeNode>(keyword.name);
    created->setPack(packAt(keyword.start, keyword.bodyStart, closing, end));
    created->setCompilerLayout(true);
    if (keyword.typedefBefore)
        readTypedefNames(*created, closing, end);

    TypeNode* definition = created.get();
    if (enclosing != nullptr) {
        enclosing->addNested(std::move(created));
        m_nestedByBody[keyword.bodyStart] = definition;
    } else if (!m_registry.registerWithRename(created, m_prompts)) {
        return closing + 1;  // refused: created goes with its body unread
    }

    // Nested definitions first, then the members of this body.
    for (size_t next = keyword.bodyStart; next != None;)
        next = parseDefinition(next, closing, definition, depth + 1);
    parseMembers(*definition, keyword.bodyStart, closing);
    return closing + 1;
}

// The first definition nested too deep is named, once: the ones inside it
// are not read either.
void HeaderParser::noteTooDeep(size_t pos, size_t end, const TypeNode* enclosing)
{
    if (m_tooDeep.line != 0 || enclosing == nullptr)
        return;
    Keyword keyword;
    if (findKeyword(pos, end, keyword) != Found::Definition)
        return;
    m_tooDeep.definition = enclosing->qualifiedName();
    m_tooDeep.line = lineAt(keyword.start);
    m_tooDeep.reason = HeaderImportProblem::NestedTooDeep;
    m_tooDeep.number = headerimport::MaxNestingDepth;
}

// The first "struct" or "union" from pos that starts at pos or after a
// delimiter and is followed by a follower character.
size_t HeaderParser::findKeywordStart(size_t pos, size_t end, int& kind) const
{
    std::string_view text(m_text.data(), end);
    for (size_t i = pos; i < end; ++i) {
        const char c = text[i];
        if (c != 's' && c != 'u')
            continue;
        std::string_view word = c == 's' ? "struct" : "union";
        if (text.substr(i, word.size()) != word)
            continue;
        const size_t after = i + word.size();
        if ((i == pos || isDelimiter(text[i - 1])) && after < end && isFollower(text[after])) {
            kind = c == 's' ? TypeNode::KindStructure : TypeNode::KindUnion;
            return i;
        }
    }
    return None;
}

HeaderParser::Found HeaderParser::findKeyword(size_t pos, size_t end, Keyword& keyword) const
{
    keyword = Keyword();
    const size_t start = findKeywordStart(pos, end, keyword.kind);
    if (start == None)
        return Found::Nothing;
    keyword.start = start;

    // "typedef" must stand before the keyword on the same line, separated by
    // blanks or tabs only.
    size_t wordEnd = start;
    while (wordEnd > pos && (m_text[wordEnd - 1] == ' ' || m_text[wordEnd - 1] == '\t'))
        --wordEnd;
    if (wordEnd != start && wordEnd != pos) {
        size_t wordStart = wordEnd;
        while (wordStart > pos && !isDelimiter(m_text[wordStart - 1]))
            --wordStart;
        keyword.typedefBefore = m_text.compare(wordStart, 7, "typedef") == 0 && wordEnd - wordStart >= 7;
    }

    // The name runs to the first line break, "{" or ";"; a "(" makes this a
    // prototype, not a definition.
    const size_t nameStart = start + (keyword.kind == TypeNode::KindUnion ? 5 : 6);
    size_t stop = nameStart;
    while (stop < end && m_text[stop] != '\r' && m_text[stop] != '\n' && m_text[stop] != '{' && m_text[stop] != ';')
        ++stop;
    keyword.name = trimmed(std::string_view(m_text).substr(nameStart, stop - nameStart));
    keyword.stop = stop;
    if (keyword.name.find('(') != std::string::npos)
        return Found::Declaration;

    size_t brace = stop;
    while (brace < end && isBlankOrBreak(m_text[brace]))
        ++brace;
    if (brace >= end || m_text[brace] != '{')
        return Found::Declaration;
    keyword.bodyStart = brace + 1;
    return Found::Definition;
}

size_t HeaderParser::findClosingBrace(size_t bodyStart, size_t end) const
{
    int64_t count = 1;
    for (size_t i = bodyStart; i < end; ++i) {
        if (m_text[i] == '{') {
            ++count;
        } else if (m_text[i] == '}' && --count == 0) {
            return i;
        }
    }
    return None;
}

// The names between the closing brace and the end of its line, split at ","
// and ";": a part with "*" names the pointer typedef, others the typedef; a
// later part of a kind replaces an earlier one, so only the last of each kind
// counts. Parts longer than MaxTypedefPart are no names (such a name could
// never be looked up) and are passed over.
void HeaderParser::readTypedefNames(TypeNode& definition, size_t closing, size_t end) const
{
    const size_t start = closing + 1;
    const size_t lineEnd = m_breaks.next(start, end);
    if (lineEnd >= end)
        return;
    // The first part runs from the brace to the first separator; the later
    // ones are the line's own parts, shared with other definitions.
    const size_t firstSeparator = m_separators.next(start, lineEnd);
    const LineParts& line = partsOfLine(lineEnd);
    const bool firstQualifies = firstSeparator - start <= MaxTypedefPart
        && !trimmed(std::string_view(m_text).substr(start, firstSeparator - start)).empty();
    const bool firstStarred = m_stars.next(start, firstSeparator) < firstSeparator;
    for (const Part* last : {&line.plain, &line.starred}) {
        const bool starred = last == &line.starred;
        if (last->start != None && last->start > firstSeparator)
            applyPart(definition, std::string_view(m_text).substr(last->start, last->end - last->start));
        else if (firstQualifies && firstStarred == starred)
            applyPart(definition, std::string_view(m_text).substr(start, firstSeparator - start));
    }
}

const HeaderParser::LineParts& HeaderParser::partsOfLine(size_t lineEnd) const
{
    if (m_lineParts.lineEnd == lineEnd)
        return m_lineParts;
    m_lineParts = LineParts();
    m_lineParts.lineEnd = lineEnd;
    const size_t previousBreak = m_breaks.previous(lineEnd);
    const size_t lineStart = previousBreak == std::string::npos ? 0 : previousBreak + 1;
    size_t partEnd = lineEnd;
    while (partEnd > lineStart && (m_lineParts.plain.start == None || m_lineParts.starred.start == None)) {
        const size_t separator = m_separators.previous(partEnd);
        const size_t partStart = separator == std::string::npos || separator < lineStart ? lineStart : separator + 1;
        if (partStart > lineStart && partEnd - partStart <= MaxTypedefPart
            && !trimmed(std::string_view(m_text).substr(partStart, partEnd - partStart)).empty()) {
            Part& slot = m_stars.next(partStart, partEnd) < partEnd ? m_lineParts.starred : m_lineParts.plain;
            if (slot.start == None)
                slot = {partStart, partEnd};
        }
        if (partStart == lineStart)
            break;
        partEnd = partStart - 1;
    }
    return m_lineParts;
}

void HeaderParser::applyPart(TypeNode& definition, std::string_view part)
{
    std::string name = trimmed(part);
    if (name.find('*') == std::string::npos) {
        definition.setTypedefName(name);
        return;
    }
    std::string withoutStars;
    for (char c : name) {
        if (c != '*')
            withoutStars += c;
    }
    definition.setPointerTypedefName(trimmed(withoutStars));
}

}  // namespace detail
