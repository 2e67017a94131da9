// The second-generation writer: one record per top-level user type, in
// registry order, each with its nested records and member entries, and the
// records older readers skip (LibraryRecord): a layout record after each
// definition laid out as a compiler does (and the compiler's own layout
// after it when one fixed it), then one record per type alias.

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

void appendFixedLayout(std::string& body, const TypeNode& definition)
{
    appendInt32(body, definition.size());
    appendInt32(body, definition.fixedAlignment());
    appendInt32(body, definition.bigEndian() ? 1 : 0);
    appendString(body, definition.target());
    appendInt32(body, static_cast<int32_t>(definition.members().size()));
    for (const auto& member : definition.members()) {
        appendInt32(body, member->offset());
        appendInt32(body, member->bitOffset());
        appendInt32(body, member->bitWidth());
        appendInt32(body, (member->signedValue() ? 1 : 0) | (member->textArray() ? 2 : 0) | (member->flexibleArray() ? 4 : 0));
        appendString(body, member->typeName());
        const auto& constants = member->enumConstants();
        appendInt32(body, constants ? static_cast<int32_t>(constants->size()) : 0);
        if (!constants)
            continue;
        for (const auto& [name, value] : *constants) {
            appendString(body, name);
            appendInt32(body, static_cast<int32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu));
            appendInt32(body, static_cast<int32_t>(static_cast<uint64_t>(value) >> 32));
        }
    }
    for (const auto& nested : definition.nestedTypes())
        appendFixedLayout(body, *nested);
}

// After the layout record: the compiler's own offsets and sizes, so that a
// library read later gives the same view without the header.
void appendFixedLayoutRecord(std::string& out, const TypeNode& definition)
{
    if (!definition.fixedLayout())
        return;
    std::string body;
    appendFixedLayout(body, definition);
    appendExtensionRecord(out, static_cast<char>(LibraryRecord::FixedLayout), body);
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
        appendFixedLayoutRecord(out, *definition);
    }
    for (const TypeRegistry::Alias& alias : registry.aliases())
        appendAliasRecord(out, alias);
    return out;
}
