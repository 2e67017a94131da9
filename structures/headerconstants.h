#pragma once
// The integer constants of a header import — "#define NAME value" and enum
// members — and the small evaluator that reads array dimensions with them:
// decimal, hexadecimal and octal numbers with u/l suffixes, character
// literals, parentheses, unary + - ~, the binary operators * / % + - << >>
// and sizeof of a type the caller knows. Nothing else is evaluated; an
// expression that uses more is refused, never guessed, and so is one whose
// product, sum or left shift passes the 64-bit range (it would wrap into a
// small number). Internal to the import (headerimport.h).

// standard
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace detail {

class HeaderConstants {
public:
    // The size of a type named in sizeof(...); false when it is unknown.
    using SizeOf = std::function<bool(const std::string& typeName, int64_t& size)>;

    // The first definition of a name counts: both branches of an "#if" stay
    // in the text, and the first is the one a reader meets first.
    void define(std::string_view name, std::string_view text);
    void setValue(std::string_view name, int64_t value);
    bool isKnown(std::string_view name) const;
    void setSizeOf(SizeOf sizeOf) { m_sizeOf = std::move(sizeOf); }

    // False when the expression is empty, malformed, divides by zero, names
    // an unknown constant or type, or nests deeper than MaxDepth.
    bool evaluate(std::string_view expression, int64_t& value) const;

    static constexpr int MaxDepth = 64;

private:
    bool evaluateName(const std::string& name, int64_t& value, int depth) const;

    friend class ExpressionReader;
    std::unordered_map<std::string, std::string> m_texts;
    mutable std::unordered_map<std::string, int64_t> m_values;
    mutable std::unordered_map<std::string, bool> m_evaluating;
    SizeOf m_sizeOf;
};

}  // namespace detail
