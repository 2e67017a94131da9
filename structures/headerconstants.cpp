// own
#include "structures/headerconstants.h"

// standard
#include <cctype>

namespace detail {

// Recursive descent over one expression; depth counts both nested
// parentheses and constants that refer to other constants.
class ExpressionReader {
public:
    // The reader borrows the constants and the text, which must outlive it; depth starts at the
    // nesting already spent by the constants that led here, and at 0 from evaluate.
    ExpressionReader(const HeaderConstants& constants, std::string_view text, int depth)
        : m_constants(constants), m_text(text), m_depth(depth)
    {
    }

    // Succeeds only when the whole text is one expression. Trailing blanks are allowed; anything
    // left over, such as "== b" or "& 1", fails because those operators are never read and the
    // position stops short of the end.
    bool readAll(int64_t& value)
    {
        if (!readShift(value))
            return false;
        skipBlanks();
        return m_pos == m_text.size();
    }

private:
    static bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
    static bool isNameChar(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0; }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    bool take(std::string_view token)
    {
        skipBlanks();
        if (m_text.substr(m_pos, token.size()) != token)
            return false;
        m_pos += token.size();
        return true;
    }

    // Precedence runs as in C, from loosest to tightest: shifts, then + and -, then * / %, then
    // unary operators, then primaries. Each level reads its operands from the next tighter one and
    // loops left to right, so "1 << 2 + 1" gives 8.
    bool readShift(int64_t& value)
    {
        if (!readSum(value))
            return false;
        for (;;) {
            const bool left = take("<<");
            if (!left && !take(">>"))
                return true;
            int64_t right = 0;
            if (!readSum(right) || right < 0 || right > 63)
                return false;
            // A left shift that pushes set bits out of the 64 has no value.
            if (left && (static_cast<uint64_t>(value) >> (63 - right)) >> 1 != 0 && value >= 0)
                return false;
            // The test above reads the top right bits in two shifts, first by 63 - right and then
            // by 1, so right = 0 never shifts by 64. For example, value 2 with right 63 leaves 1
            // and is refused, while value 1 with right 63 gives INT64_MIN.
            value = left ? static_cast<int64_t>(static_cast<uint64_t>(value) << right) : value >> right;
        }
    }

    bool readSum(int64_t& value)
    {
        if (!readProduct(value))
            return false;
        for (;;) {
            skipBlanks();
            if (m_pos >= m_text.size() || (m_text[m_pos] != '+' && m_text[m_pos] != '-'))
                return true;
            const char op = m_text[m_pos++];
            int64_t right = 0;
            if (!readProduct(right))
                return false;
            // A sum past the 64-bit range has no value (it would wrap).
            if (op == '+' ? __builtin_add_overflow(value, right, &value) : __builtin_sub_overflow(value, right, &value))
                return false;
        }
    }

    bool readProduct(int64_t& value)
    {
        if (!readUnary(value))
            return false;
        for (;;) {
            skipBlanks();
            if (m_pos >= m_text.size() || (m_text[m_pos] != '*' && m_text[m_pos] != '/' && m_text[m_pos] != '%'))
                return true;
            const char op = m_text[m_pos++];
            int64_t right = 0;
            if (!readUnary(right))
                return false;
            if (op == '*') {
                if (__builtin_mul_overflow(value, right, &value))
                    return false;
            } else {
                // Division by zero is refused, and so is INT64_MIN / -1, whose quotient does not
                // fit. Both / and % truncate toward zero as in C, so -7 / 2 gives -3 and -7 % 2
                // gives -1.
                if (right == 0 || (value == INT64_MIN && right == -1))
                    return false;
                value = op == '/' ? value / right : value % right;
            }
        }
    }

    // Nesting (parentheses, unary operators, constants naming constants) is
    // bounded, so no text can exhaust the stack.
    struct Nesting {
        // The guard raises the shared depth for the scope of one nested read and lowers it again
        // on every return, whether that read succeeds or fails.
        explicit Nesting(int& depth) : m_depth(depth) { ++m_depth; }
        ~Nesting() { --m_depth; }
        bool tooDeep() const { return m_depth > HeaderConstants::MaxDepth; }
        int& m_depth;
    };

    bool readUnary(int64_t& value)
    {
        skipBlanks();
        if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+' || m_text[m_pos] == '~')) {
            const char op = m_text[m_pos++];
            // Each unary operator counts as one level, so a chain like "- - - 1" cannot recurse
            // without bound.
            Nesting nesting(m_depth);
            if (nesting.tooDeep() || !readUnary(value))
                return false;
            // Negation goes through unsigned arithmetic, so -INT64_MIN wraps to itself instead of
            // overflowing; unary + leaves the value as it is.
            if (op == '-')
                value = static_cast<int64_t>(0 - static_cast<uint64_t>(value));
            else if (op == '~')
                value = ~value;
            return true;
        }
        return readPrimary(value);
    }

    bool readPrimary(int64_t& value)
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos];
        if (c == '(') {
            ++m_pos;
            Nesting nesting(m_depth);
            return !nesting.tooDeep() && readShift(value) && take(")");
        }
        if (c == '\'')
            return readCharacter(value);
        if (std::isdigit(static_cast<unsigned char>(c)) != 0)
            return readNumber(value);
        if (!isNameStart(c))
            return false;
        const size_t start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        const std::string name(m_text.substr(start, m_pos - start));
        if (name == "sizeof")
            return readSizeOf(value);
        // Any other name is a constant. depth + 1 counts this step, and the named constant's own
        // text is read by a new reader that starts at that depth.
        return m_constants.evaluateName(name, value, m_depth + 1);
    }

    bool readNumber(int64_t& value)
    {
        int base = 10;
        // A leading 0x selects hexadecimal and any other leading 0 selects octal, so "010" is 8
        // and "09" is refused when digit 9 meets the base test; "0" alone reads as octal zero.
        if (m_text[m_pos] == '0' && m_pos + 1 < m_text.size() && (m_text[m_pos + 1] == 'x' || m_text[m_pos + 1] == 'X')) {
            base = 16;
            m_pos += 2;
        } else if (m_text[m_pos] == '0') {
            base = 8;
        }
        uint64_t result = 0;
        size_t digits = 0;
        for (; m_pos < m_text.size(); ++m_pos, ++digits) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[m_pos])));
            int digit = 0;
            // Letters a to f are digits in every base and are then refused below base 16, so "1e5"
            // fails rather than stopping at 1.
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                break;
            if (digit >= base)
                return false;
            result = result * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        }
        // A bare "0x" has no digits and fails.
        if (digits == 0)
            return false;
        // Any run of u and l suffixes is skipped and has no effect on the value; "0xFFul" is 255.
        while (m_pos < m_text.size() && (std::tolower(static_cast<unsigned char>(m_text[m_pos])) == 'u'
                                         || std::tolower(static_cast<unsigned char>(m_text[m_pos])) == 'l'))
            ++m_pos;
        // A name character right after the number, as in "10z", makes the whole thing no number at
        // all.
        if (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            return false;
        value = static_cast<int64_t>(result);
        return true;
    }

    // 'c' and the plain escapes '\n', '\0', '\\' and '\''.
    bool readCharacter(int64_t& value)
    {
        // One plain character between quotes: 'A' gives 65. It is read as unsigned char, so bytes
        // above 127 stay positive.
        if (m_pos + 2 < m_text.size() && m_text[m_pos + 1] != '\\' && m_text[m_pos + 2] == '\'') {
            value = static_cast<unsigned char>(m_text[m_pos + 1]);
            m_pos += 3;
            return true;
        }
        // A backslash and one character: n and t give their control codes, 0 gives zero, and any
        // other character stands for itself, so '\\' is 92 and '\'' is 39.
        if (m_pos + 3 < m_text.size() && m_text[m_pos + 1] == '\\' && m_text[m_pos + 3] == '\'') {
            const char escaped = m_text[m_pos + 2];
            value = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == '0' ? 0 : escaped;
            m_pos += 4;
            return true;
        }
        return false;
    }

    bool readSizeOf(int64_t& value)
    {
        if (!take("("))
            return false;
        // The type name is all the text up to the next ")", with blanks trimmed at both ends, so
        // "sizeof( struct foo )" asks the callback for "struct foo". With no callback set, every
        // sizeof fails.
        const size_t close = m_text.find(')', m_pos);
        if (close == std::string_view::npos || !m_constants.m_sizeOf)
            return false;
        std::string_view type = m_text.substr(m_pos, close - m_pos);
        while (!type.empty() && (type.front() == ' ' || type.front() == '\t'))
            type.remove_prefix(1);
        while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
            type.remove_suffix(1);
        m_pos = close + 1;
        return !type.empty() && m_constants.m_sizeOf(std::string(type), value);
    }

    const HeaderConstants& m_constants;
    std::string_view m_text;
    size_t m_pos = 0;
    int m_depth;  // the nesting of the constant being read plus that inside it
};

void HeaderConstants::define(std::string_view name, std::string_view text)
{
    // emplace keeps an existing entry, so the first definition of a name wins.
    m_texts.emplace(std::string(name), std::string(text));
}

void HeaderConstants::setValue(std::string_view name, int64_t value)
{
    // The first value wins here too: a value already set, or one already cached by evaluateName,
    // is not replaced.
    m_values.emplace(std::string(name), value);
}

bool HeaderConstants::isKnown(std::string_view name) const
{
    const std::string key(name);
    // A name counts as known whether its value is settled or only its text is stored.
    return m_values.count(key) != 0 || m_texts.count(key) != 0;
}

bool HeaderConstants::evaluate(std::string_view expression, int64_t& value) const
{
    return ExpressionReader(*this, expression, 0).readAll(value);
}

// A constant is evaluated once and remembered; one that refers to itself is
// refused.
bool HeaderConstants::evaluateName(const std::string& name, int64_t& value, int depth) const
{
    // Cached values come first. These include those set by setValue and those remembered from
    // earlier evaluations.
    auto known = m_values.find(name);
    if (known != m_values.end()) {
        value = known->second;
        return true;
    }
    auto text = m_texts.find(name);
    // m_evaluating marks the names whose text is being read right now. Meeting one again, as with
    // "#define A (A + 1)" or with A and B naming each other, fails instead of looping. operator[]
    // adds a false entry for each name asked about.
    if (text == m_texts.end() || depth > MaxDepth || m_evaluating[name])
        return false;
    m_evaluating[name] = true;
    // The flag is cleared whatever the outcome. Only a success is remembered, so a failing
    // constant is read again on each later use.
    const bool ok = ExpressionReader(*this, text->second, depth).readAll(value);
    m_evaluating[name] = false;
    if (ok)
        m_values.emplace(name, value);
    return ok;
}

}  // namespace detail
