// The second-generation writer: one record per top-level user type, in
// registry order, each with its nested records and member entries, and the
// records older readers skip (LibraryRecord): a layout record after each
// definition laid out as a compiler does, then one record per type alias.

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

// Records of kinds a reader does not know are skipped by their length, so
// what older readers cannot use goes into records of kinds of its own: they
// read such a file as before, without it.
void appendExtensionRecord(std::string& out, char kind, const std::string& body)
{
    out += kind;
    appendInt32(out, 0);
    appendInt32(out, static_cast<int32_t>(body.size() + 9));
    out += body;
}

// After the definition record it concerns: the definition (and those nested
// in it) uses the compiler's layout.
void appendLayoutRecord(std::string& out, const TypeNode& definition)
{
    if (!definition.compilerLayout())
        return;
    std::string body;
    appendInt32(body, 1);
    appendExtensionRecord(out, static_cast<char>(LibraryRecord::Layout), body);
}

void appendAliasRecord(std::string& out, const TypeRegistry::Alias& alias)
{
    std::string body;
    appendString(body, alias.name);
    appendString(body, alias.target);
    appendInt32(body, alias.pointer ? 1 : 0);
    appendExtensionRecord(out, static_cast<char>(LibraryRecord::Alias), body);
}

}  // namespace

std::string writeSecondGenerationLibrary(const TypeRegistry& registry)
{
    std::string out;
    for (const auto& definition : registry.userTypes()) {
        appendDefinition(out, *definition);
        appendLayoutRecord(out, *definition);
    }
    for (const TypeRegistry::Alias& alias : registry.aliases())
        appendAliasRecord(out, alias);
    return out;
}
