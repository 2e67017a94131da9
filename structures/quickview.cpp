// own
#include "structures/quickview.h"
#include "structures/scalartype.h"
#include "structures/typenode.h"
#include "structures/typeregistry.h"

// standard
#include <algorithm>
#include <array>

namespace quickview {

namespace {

// Both edit paths cut their bytes to this count.
constexpr std::size_t kMaxEditBytes = 32;

// Signed and unsigned name of each size command (float and double have one).
struct SizeNames {
    const char* signedName;
    const char* unsignedName;
};

SizeNames namesOf(SizeChoice choice)
{
    switch (choice) {
    case SizeChoice::Byte: return {"signed byte", "unsigned byte"};
    case SizeChoice::Short: return {"short", "unsigned short"};
    case SizeChoice::Long: return {"long", "unsigned long"};
    case SizeChoice::Quad: return {"signed quad", "unsigned quad"};
    case SizeChoice::Float: return {"float", "float"};
    case SizeChoice::Double: return {"double", "double"};
    }
    // Reached only for a choice outside the listed cases.
    return {"long", "unsigned long"};
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains from is not
    // matched again. Replacing "signed" with "unsigned" in "signed long" gives "unsigned long",
    // then the next find, starting at 8, ends the loop.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string statusValue(const TypeRegistry& registry, const std::string& statusType, const uint8_t* bytes,
                        int64_t count, bool bigEndian)
{
    const TypeNode* type = registry.findType(statusType);
    // Only scalar types show a status value; any other type gives an empty string.
    if (type == nullptr || dynamic_cast<const ScalarType*>(type) == nullptr)
        return std::string();
    return type->format(bytes, count, bigEndian);
}

std::string typeForSize(SizeChoice choice, bool signedFlag)
{
    const SizeNames names = namesOf(choice);
    return signedFlag ? names.signedName : names.unsignedName;
}

bool statusTypeMatches(const TypeRegistry& registry, const std::string& statusType, SizeChoice choice)
{
    const TypeNode* type = registry.findType(statusType);
    if (type == nullptr)
        return false;
    const SizeNames names = namesOf(choice);
    // A match is a matchName result of 0 for either name of the choice.
    return type->matchName(names.signedName) == 0 || type->matchName(names.unsignedName) == 0;
}

std::string switchSignedness(const TypeRegistry& registry, const std::string& statusType, bool toSigned)
{
    const TypeNode* type = registry.findType(statusType);
    if (type == nullptr)
        return statusType;
    const std::string& name = type->name();
    std::string twin;
    // Checking "unsigned " before "signed " keeps an unsigned name from counting as signed.
    // "short" holds neither, so it gets no twin.
    if (toSigned && name.find("unsigned ") != std::string::npos)
        twin = replaceAll(name, "unsigned", "signed");
    else if (!toSigned && name.find("unsigned ") == std::string::npos && name.find("signed ") != std::string::npos)
        twin = replaceAll(name, "signed", "unsigned");
    // With nothing to switch, the registry's spelling of the name is returned, not the caller's
    // text.
    if (twin.empty())
        return name;
    // A name no type answers keeps the previous status type.
    const TypeNode* found = registry.findType(twin);
    return found != nullptr ? found->name() : name;
}

std::vector<std::string> builtinValues(const TypeRegistry& registry, const uint8_t* bytes, int64_t count,
                                       bool bigEndian)
{
    std::vector<std::string> values;
    // There is one value per built-in type, in the registry's order.
    values.reserve(registry.builtinTypes().size());
    for (const auto& type : registry.builtinTypes())
        values.push_back(type->format(bytes, count, bigEndian));
    return values;
}

std::string binaryText(const uint8_t* bytes, int64_t count, int groups)
{
    // Negative groups or counts count as 0. Each byte gives eight digits and a space, so 0x05,
    // 0xA0 gives "00000101 10100000 ".
    const int64_t n = std::min<int64_t>(std::max(groups, 0), std::max<int64_t>(count, 0));
    std::string text;
    text.reserve(std::size_t(n) * 9);
    for (int64_t i = 0; i < n; ++i) {
        for (int bit = 7; bit >= 0; --bit)
            text += (bytes[i] >> bit) & 1 ? '1' : '0';
        text += ' ';
    }
    return text;
}

// Either form counts 9 characters per group: 9 gives (9+1)/9 = 1, 8 without the last space also
// gives 1, and 17 gives 2.
int binaryGroups(const std::string& text) { return int((text.size() + 1) / 9); }

std::vector<uint8_t> bytesFromTypeText(const TypeNode& type, const std::string& text, bool bigEndian)
{
    std::vector<uint8_t> bytes = type.parse(text, bigEndian);
    if (bytes.size() > kMaxEditBytes)
        bytes.resize(kMaxEditBytes);
    return bytes;
}

std::vector<uint8_t> bytesFromBinaryText(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::size_t at = 0;
    while (at < text.size() && bytes.size() < kMaxEditBytes) {
        uint8_t value = 0;
        // Only each character's lowest bit is kept, so '1' is 1 and '0' is 0. A short last group
        // keeps zero low bits, so "101" becomes 0xA0.
        for (int bit = 7; bit >= 0 && at < text.size(); --bit, ++at)
            value |= uint8_t((uint8_t(text[at]) & 1) << bit);
        bytes.push_back(value);
        ++at;  // the separator
    }
    return bytes;
}

}  // namespace quickview
