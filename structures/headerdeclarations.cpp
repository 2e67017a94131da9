// own
#include "structures/headerdeclarations.h"
#include "structures/headerconstants.h"
#include "structures/headerpreprocessor.h"
#include "structures/headertext.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>
#include <climits>
#include <limits>
#include <memory>
#include <string_view>

namespace detail {

namespace {

// Only ASCII letters, digits and underscore count, independent of the locale that the <cctype>
// tests consult.
bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The word stands at pos on its own: no name character before or after it.
bool isWordAt(const std::string& text, size_t pos, std::string_view word)
{
    const size_t after = pos + word.size();
    return text.compare(pos, word.size(), word) == 0 && (pos == 0 || !isNameCharacter(text[pos - 1]))
        && (after >= text.size() || !isNameCharacter(text[after]));
}

// Blanks, tabs and line breaks of a declaration become single blanks.
std::string collapsed(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (isBlankOrBreak(c)) {
            // A blank is written only after a non-blank, so runs shrink to one blank and none can
            // lead; "unsigned\n\tint" becomes "unsigned int".
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return trimmed(out);
}

void dropWord(std::string& text, std::string_view word)
{
    // After an erase the search resumes at the same position, since the remaining text has shifted
    // into it. A match inside a longer name, such as "const" in "constant", is stepped over.
    for (size_t pos = text.find(word); pos != std::string::npos; pos = text.find(word, pos)) {
        if (isWordAt(text, pos, word)) {
            text.erase(pos, word.size());
        } else {
            pos += word.size();
        }
    }
    // Collapsing afterwards closes the double blank each erase leaves, so "const char" becomes
    // "char".
    text = collapsed(text);
}

// The type a typedef or an enum's underlying type names, as the registry
// knows it: tags and qualifiers go, an enum is an int.
std::string typeOf(std::string text)
{
    // Any enum type maps to "signed long" here, whatever its tag. Otherwise "const unsigned int"
    // becomes "unsigned int" and "struct foo" becomes "foo".
    if (text.compare(0, 5, "enum ") == 0)
        return "signed long";
    for (std::string_view word : {"struct", "union", "const", "volatile"})
        dropWord(text, word);
    return text;
}

void addTypedef(TypeRegistry& registry, const std::string& base, std::string declarator)
{
    bool pointer = false;
    declarator = collapsed(declarator);
    // «(*FN)(int)»: a function pointer.
    if (declarator.compare(0, 1, "(") == 0) {
        const size_t close = declarator.find(')');
        // Only a parenthesised declarator with a star before its first ")" is taken;
        // "(handler)(int)" or an unclosed one adds nothing.
        if (close == std::string::npos || declarator.find('*') > close)
            return;
        // The part between the parentheses is kept, so "(*fn)(int)" leaves "*fn".
        declarator = collapsed(std::string_view(declarator).substr(1, close - 1));
        pointer = true;
    }
    // Leading stars and blanks go, and any star marks the alias as a pointer. "**pp" gives a
    // pointer alias pp; the number of stars is not kept.
    while (!declarator.empty() && (declarator.front() == '*' || declarator.front() == ' ')) {
        pointer = pointer || declarator.front() == '*';
        declarator.erase(0, 1);
    }
    // What remains must be a plain name. Anything else, such as a qualifier after the star in "*
    // const p", adds no alias.
    if (declarator.empty() || !std::all_of(declarator.begin(), declarator.end(), isNameCharacter))
        return;
    registry.addAlias(declarator, base, pointer);
}

void readOneTypedef(TypeRegistry& registry, std::string statement)
{
    // Array typedefs are not read here at all.
    if (statement.find('[') != std::string::npos)
        return;
    // The base type ends where the first declarator begins: before the
    // first "(", else before the last word of the first part.
    std::string first = statement.substr(0, std::min(statement.find(','), statement.size()));
    std::string base;
    std::string firstDeclarator;
    const size_t paren = first.find('(');
    if (paren != std::string::npos) {
        base = trimmed(std::string_view(first).substr(0, paren));
        firstDeclarator = first.substr(paren);
        statement = firstDeclarator;  // no further declarators after a function pointer
    } else {
        // Without parentheses the base ends at the last blank or star. "unsigned int *p" splits
        // into "unsigned int *" and "p", and the trailing star then moves to the declarator,
        // giving "*p".
        const size_t split = first.find_last_of(" *");
        // A single word, as in "typedef int;", has no declarator.
        if (split == std::string::npos)
            return;
        base = trimmed(std::string_view(first).substr(0, split + 1));
        firstDeclarator = first.substr(split + 1);
        // The stars belong to the declarator.
        while (!base.empty() && (base.back() == '*' || base.back() == ' ')) {
            if (base.back() == '*')
                firstDeclarator.insert(0, 1, '*');
            base.pop_back();
        }
    }
    base = typeOf(base);
    if (base.empty())
        return;
    addTypedef(registry, base, firstDeclarator);
    if (paren != std::string::npos)
        return;
    // Later declarators share the base, each taking its own stars, so "int a, *b" gives alias a
    // and pointer alias b.
    for (size_t comma = statement.find(','); comma != std::string::npos;) {
        const size_t next = statement.find(',', comma + 1);
        addTypedef(registry, base, statement.substr(comma + 1, (next == std::string::npos ? statement.size() : next) - comma - 1));
        comma = next;
    }
}

// The names after an enum's closing brace, up to the ";".
void readEnumTypedefNames(const std::string& text, size_t closing, TypeRegistry& registry)
{
    // From "} color_t, *color_p;" the names are color_t and pointer color_p, each an alias of
    // signed long. A brace before the ";" means another body follows, and then nothing is added.
    const size_t semicolon = text.find(';', closing);
    if (semicolon == std::string::npos)
        return;
    const std::string names = text.substr(closing + 1, semicolon - closing - 1);
    if (names.find_first_of("{}") != std::string::npos)
        return;
    size_t start = 0;
    // Using <= lets the piece after the last comma be read too; an empty piece adds nothing in
    // addTypedef.
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string::npos)
            comma = names.size();
        addTypedef(registry, "signed long", names.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

// Each __attribute__ followed by a balanced "(...)" is overwritten with blanks of the same length,
// so every position in the text stays where it was. The returned list holds the start positions of
// those that mention packed. An __attribute__ without "(" is left as it is, and an unbalanced one
// ends the scan.
std::vector<size_t> blankAttributes(std::string& text)
{
    static constexpr std::string_view Word = "__attribute__";
    std::vector<size_t> packed;
    for (size_t pos = text.find(Word); pos != std::string::npos; pos = text.find(Word, pos + 1)) {
        size_t open = pos + Word.size();
        while (open < text.size() && isBlankOrBreak(text[open]))
            ++open;
        if (open >= text.size() || text[open] != '(')
            continue;
        int depth = 0;
        size_t close = open;
        for (; close < text.size(); ++close) {
            if (text[close] == '(')
                ++depth;
            else if (text[close] == ')' && --depth == 0)
                break;
        }
        if (close >= text.size())
            break;
        const std::string_view inside = std::string_view(text).substr(open, close - open);
        // Any occurrence of "packed" inside counts, as in __attribute__((packed, aligned(4))).
        if (inside.find("packed") != std::string_view::npos)
            packed.push_back(pos);
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(pos), text.begin() + static_cast<std::ptrdiff_t>(close + 1),
                  ' ');
    }
    return packed;
}

void readTypedefs(const std::string& text, TypeRegistry& registry)
{
    // Each statement is read once: the search goes on after its ";". The
    // next ";" and the next brace are remembered, so typedefs that share them
    // do not search the same text again.
    size_t from = 0;
    bool searched = false;
    size_t semicolon = 0;
    size_t brace = 0;
    for (size_t pos = text.find("typedef"); pos != std::string::npos; pos = text.find("typedef", from)) {
        // 7 is the length of "typedef", so a rejected match is not found again.
        from = pos + 7;
        if (!isWordAt(text, pos, "typedef"))
            continue;
        // The cached ";" and brace are reused while they still lie at or after this typedef.
        if (!searched || semicolon < pos)
            semicolon = text.find(';', pos);
        if (semicolon == std::string::npos)
            return;
        if (!searched || brace < pos)
            brace = std::min(text.find_first_of("{}", pos), text.size());
        searched = true;
        // "typedef struct { int a; } S;" is skipped with from just past the word, so the search
        // goes on inside the body. The name after such a body is not read here; for enums,
        // readEnums reads it through readEnumTypedefNames.
        if (brace < semicolon)
            continue;  // a definition's typedef: its body may hold more
        from = semicolon + 1;
        // The text between "typedef" and ";" is collapsed and handed on, for example "unsigned
        // long size_t".
        readOneTypedef(registry, collapsed(std::string_view(text).substr(pos + 7, semicolon - pos - 7)));
    }
}

void readEnums(const std::string& text, TypeRegistry& registry, HeaderConstants& constants,
               std::vector<HeaderImportProblem>* problems)
{
    std::unique_ptr<CharacterIndex> lineFeeds;  // made for the first problem only
    // A line number is counted from the line feeds before the position, plus one, capped at
    // INT_MAX, and the index is built only when a problem needs one.
    const auto lineAt = [&](size_t position) {
        if (!lineFeeds)
            lineFeeds = std::make_unique<CharacterIndex>(text, "\n");
        return static_cast<int>(std::min<size_t>(lineFeeds->countBefore(position) + 1, INT_MAX));
    };
    size_t from = 0;
    for (size_t pos = text.find("enum"); pos != std::string::npos; pos = text.find("enum", from)) {
        from = pos + 4;
        if (!isWordAt(text, pos, "enum"))
            continue;
        // The first of these marks decides: only "{" starts a body. A ";", "}" or parenthesis
        // means a use or a forward declaration such as "enum e x;", which is skipped up to that
        // mark.
        const size_t open = text.find_first_of("{};()", pos);
        if (open == std::string::npos)
            return;
        if (text[open] != '{') {
            from = std::max(from, open);
            continue;
        }
        const size_t closing = text.find('}', open);
        if (closing == std::string::npos)
            return;
        // «enum NAME», «enum class NAME : TYPE».
        std::string head = collapsed(std::string_view(text).substr(pos + 4, open - pos - 4));
        // Without ": TYPE" the members take "signed long". "enum class Color : unsigned char"
        // gives alias Color of unsigned char, and an anonymous enum adds no alias.
        std::string underlying = "signed long";
        const size_t colon = head.find(':');
        if (colon != std::string::npos) {
            underlying = typeOf(trimmed(std::string_view(head).substr(colon + 1)));
            head = trimmed(std::string_view(head).substr(0, colon));
        }
        dropWord(head, "class");
        dropWord(head, "struct");
        if (!head.empty())
            registry.addAlias(head, underlying, false);

        // Members are split at commas and numbered as in C: "A, B = 5, C" gives A 0, B 5 and C 6.
        // Blank items, such as the one after a trailing comma, are skipped.
        const std::string body = text.substr(open + 1, closing - open - 1);
        int64_t next = 0;
        bool exhausted = false;  // the last value was the largest: an implicit next one has none
        size_t start = 0;
        while (start < body.size()) {
            size_t comma = body.find(',', start);
            if (comma == std::string::npos)
                comma = body.size();
            const size_t itemStart = start;
            const std::string item = trimmed(std::string_view(body).substr(start, comma - start));
            start = comma + 1;
            if (item.empty())
                continue;
            const size_t equals = item.find('=');
            const std::string name = trimmed(std::string_view(item).substr(0, std::min(equals, item.size())));
            // After INT64_MAX an implicit next value has none. A ValueOverflow problem points at
            // that member's line, and the rest of the enum is left unread.
            if (equals == std::string::npos && exhausted) {
                if (problems != nullptr) {
                    HeaderImportProblem problem;
                    problem.definition = head;
                    problem.line = lineAt(open + 1 + body.find_first_not_of(" \t\r\n", itemStart));
                    problem.reason = HeaderImportProblem::ValueOverflow;
                    problem.text = name;
                    problems->push_back(std::move(problem));
                }
                break;
            }
            // A value the evaluator refuses ends the enum's members, since later implicit ones
            // would count from it; the members before it keep their values.
            if (equals != std::string::npos
                && !constants.evaluate(trimmed(std::string_view(item).substr(equals + 1)), next))
                break;
            constants.setValue(name, next);
            exhausted = next == std::numeric_limits<int64_t>::max();
            if (!exhausted)
                ++next;
        }
        // «typedef enum { ... } NAME;» on the same statement.
        const size_t statementStart = text.find_last_of(";}", pos);
        const std::string before =
            collapsed(std::string_view(text).substr(statementStart == std::string::npos ? 0 : statementStart + 1,
                                                    pos - (statementStart == std::string::npos ? 0 : statementStart + 1)));
        if (before == "typedef")
            readEnumTypedefNames(text, closing, registry);
        // The search resumes after the body, so words inside it are not taken for enums.
        from = closing + 1;
    }
}

}  // namespace detail
