#pragma once
// QuickView: the value texts of the status bar's value pane and of the quick
// view, and the bytes an edit in the quick view writes. The status type is
// kept by name (the StatusBarStruct setting) and looked up in a registry;
// the big-endian flag is passed as the swap argument of every format and
// parse. Pure functions over a TypeRegistry; no state, any thread that owns
// the registry.

// standard
#include <cstdint>
#include <string>
#include <vector>

class TypeNode;
class TypeRegistry;

namespace quickview {

// The size commands of the Options menu.
enum class SizeChoice { Byte, Short, Long, Quad, Float, Double };

// The status type's value text for bytes (count at most 16): empty when the
// type is unknown or has no value text of its own (a structure or union).
std::string statusValue(const TypeRegistry& registry, const std::string& statusType, const uint8_t* bytes,
                        int64_t count, bool bigEndian);
// The type name a size command chooses with the signed flag.
std::string typeForSize(SizeChoice choice, bool signedFlag);
// Whether the status type answers one of the size command's names (its check mark).
bool statusTypeMatches(const TypeRegistry& registry, const std::string& statusType, SizeChoice choice);
// The signed switch (toSigned) or the unsigned switch: the status type's
// twin of the other signedness, or the status type's own name when it has
// none (char, float, double, time types) or the twin is unknown.
std::string switchSignedness(const TypeRegistry& registry, const std::string& statusType, bool toSigned);

// The value column of every built-in row, in registry order.
std::vector<std::string> builtinValues(const TypeRegistry& registry, const uint8_t* bytes, int64_t count,
                                       bool bigEndian);
// The binary row: the first min(groups, count) bytes as eight bits each, a
// blank after each, in data order.
std::string binaryText(const uint8_t* bytes, int64_t count, int groups);
// How many byte groups a binary row text shows.
int binaryGroups(const std::string& text);
// Bytes from an edited type row: size() bytes of type's parse, or none.
std::vector<uint8_t> bytesFromTypeText(const TypeNode& type, const std::string& text, bool bigEndian);
// Bytes from an edited binary row: up to eight characters per byte (their
// lowest bits from the most significant bit down), one separator skipped
// between bytes, at most 32 bytes.
std::vector<uint8_t> bytesFromBinaryText(const std::string& text);

}  // namespace quickview
