// The second-generation writer: one record per top-level user type, in
// registry order, each with its nested records and member entries.

// own
#include "structures/structmember.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"

namespace {

void appendInt32(std::string& out, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void patchInt32(std::string& out, size_t at, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void appendString(std::string& out, const std::string& text)
{
    // A name cannot hold its terminator: it ends at its first zero byte.
    out.append(text.c_str());
    out += '\0';
}

void appendMember(std::string& out, const StructMember& member)
{
    // A pointer member's type is "unsigned long": the pointed-to type's name
    // is not kept.
    appendString(out, member.type() != nullptr ? member.type()->qualifiedName() : member.typeName());
    appendString(out, member.name());
    appendInt32(out, member.pointerFlag());
    appendInt32(out, member.arrayFlag());
    appendInt32(out, member.dimensionCount());
    for (int i = 0; i < member.dimensionCount(); ++i)
        appendInt32(out, member.dimension(i));
}

void appendDefinition(std::string& out, const TypeNode& definition)
{
    const size_t start = out.size();
    out += static_cast<char>(definition.kind());
    appendInt32(out, definition.pack());
    const size_t lengthField = out.size();
    appendInt32(out, 5);  // placeholder: the bytes written so far
    appendString(out, definition.name());
    appendInt32(out, static_cast<int32_t>(definition.nestedTypes().size()));
    for (const auto& nested : definition.nestedTypes())
        appendDefinition(out, *nested);
    appendInt32(out, static_cast<int32_t>(definition.members().size()));
    for (const auto& member : definition.members())
        appendMember(out, *member);
    patchInt32(out, lengthField, static_cast<int32_t>(out.size() - start));
}

}  // namespace

std::string writeSecondGenerationLibrary(const TypeRegistry& registry)
{
    std::string out;
    for (const auto& definition : registry.userTypes())
        appendDefinition(out, *definition);
    return out;
}
