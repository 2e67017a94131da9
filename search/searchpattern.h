#pragma once
// SearchPattern: what the search engine looks for, whatever the user typed.
// One or two independent byte strings (primary, and secondary for text that
// may be ASCII or Unicode); each may carry an alternative byte for every
// position (case-insensitive text: lower case in the bytes, upper case in the
// alternatives). The engine compares bytes only.
//
// A plain value type; copies own their bytes. An empty alternative vector
// means "no alternatives"; a non-empty one has the length of its bytes.

// standard
#include <cstdint>
#include <vector>

// The scan reads blocks of this many bytes; a pattern has to fit into one.
constexpr int32_t kSearchBlockSize = 10240;

struct SearchPattern {
    std::vector<uint8_t> primary;
    std::vector<uint8_t> primaryAlt;
    std::vector<uint8_t> secondary;
    std::vector<uint8_t> secondaryAlt;

    int32_t primaryLength() const { return static_cast<int32_t>(primary.size()); }
    int32_t secondaryLength() const { return static_cast<int32_t>(secondary.size()); }
    bool hasSecondary() const { return !secondary.empty(); }
    // The longer of the two lengths (the primary's when there is no secondary).
    int32_t maxLength() const;
    // The shorter of the two lengths (the primary's when there is no secondary).
    int32_t minLength() const;

    bool operator==(const SearchPattern& other) const = default;
};

enum class PatternProblem {
    None,
    Empty,          // no primary bytes
    TooLong,        // a string longer than kSearchBlockSize
    BadAlternative  // an alternative vector whose length differs from its bytes
};
PatternProblem checkPattern(const SearchPattern& pattern);

// Compares one pattern at buffer[position]: every byte i of length must equal
// bytes[i] or (when given) alternatives[i]. Reads only
// buffer[position .. position + length - 1]; the caller keeps them valid.
bool matchesAt(const uint8_t* bytes, const uint8_t* alternatives, int32_t length, const uint8_t* buffer,
               int64_t position);
