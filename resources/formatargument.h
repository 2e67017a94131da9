#pragma once
// FormatArgument: one argument of formatString() as a tagged value (signed or
// unsigned integer, floating point, string), so the formatter can check it
// against its conversion instead of reading a va_list blindly. A string
// argument is viewed, not copied: a FormatArgument lives only for the call
// that formats it.

// standard
#include <concepts>
#include <string>
#include <string_view>

namespace resources {

class FormatArgument {
public:
    enum class Kind { Signed, Unsigned, Floating, String };

    // Any integer but bool: a flag printed as a number is almost always a slip.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArgument(T value)
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_signed = value;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = value;
        }
    }
    template <std::floating_point T>
    FormatArgument(T value) : m_kind(Kind::Floating), m_floating(value) {}
    // A null pointer prints as printf prints it, "(null)".
    FormatArgument(const char* text) : m_kind(Kind::String), m_text(text != nullptr ? text : "(null)") {}
    FormatArgument(const std::string& text) : m_kind(Kind::String), m_text(text) {}
    FormatArgument(std::string_view text) : m_kind(Kind::String), m_text(text) {}

    Kind kind() const { return m_kind; }
    // Integers read as either signedness wrap as the conversion to that type does.
    long long asSigned() const { return m_kind == Kind::Signed ? m_signed : static_cast<long long>(m_unsigned); }
    unsigned long long asUnsigned() const
    {
        return m_kind == Kind::Signed ? static_cast<unsigned long long>(m_signed) : m_unsigned;
    }
    long double floating() const { return m_floating; }
    std::string_view text() const { return m_text; }

private:
    Kind m_kind = Kind::Signed;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    long double m_floating = 0;
    std::string_view m_text;
};

// "signed integer", "string", ...: for mismatch reports.
const char* kindName(FormatArgument::Kind kind);

}  // namespace resources
