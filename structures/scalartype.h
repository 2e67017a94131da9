#pragma once
// ScalarType: a built-in value type of fixed size, known by its name and its
// aliases. format and parse handle what every scalar shares (too few bytes,
// the byte-order swap of the whole value) and leave the value itself to the
// fourteen built-in classes (builtintypes.h).

// own
#include "structures/typenode.h"

// standard
#include <string>
#include <vector>

class ScalarType : public TypeNode {
public:
    const std::vector<std::string>& aliases() const { return m_aliases; }

    int layout() override { return m_size; }
    // Blanks and tabs of the text are ignored, blanks of the name and the
    // aliases too, and ASCII letters compare without regard to case, so
    // "Unsigned  Long" and "unsignedlong" denote "unsigned long".
    int matchName(const std::string& text) const override;
    // "N/A" when fewer than size() bytes are available; nothing is read then.
    std::string format(const uint8_t* data, int64_t available, bool swap) const final;
    // Exactly size() bytes, or none when the text is refused.
    std::vector<uint8_t> parse(const std::string& text, bool swap) const final;

protected:
    ScalarType(std::string name, int size, std::vector<std::string> aliases);

    int layoutMembers(const detail::LayoutPass&) override { return m_size; }
    // The text of size() little-endian bytes (after the byte-order step).
    virtual std::string formatValue(const uint8_t* bytes) const = 0;
    // Fills size() little-endian bytes from a text; false refuses the text.
    virtual bool parseValue(const std::string& text, uint8_t* bytes) const = 0;

private:
    std::vector<std::string> m_aliases;
    std::vector<std::string> m_matchKeys;  // name and aliases without blanks, lower case
};
