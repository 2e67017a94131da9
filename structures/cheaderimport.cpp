// The C front end's answers turned into definitions. Every size, alignment
// and offset below is asked of libclang (clang_Type_getSizeOf,
// clang_Type_getAlignOf, clang_Cursor_getOffsetOfField,
// clang_Type_getOffsetOf); no layout rule of ours is applied.

// own
#include "structures/cheaderimport.h"
#include "structures/headerimport.h"
#include "structures/structmember.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "structures/uniontype.h"
#include "settings/showmessage.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

#ifdef DRAVIK_HAVE_LIBCLANG
// third party
#include <clang-c/Index.h>
#endif

// standard
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

#ifdef DRAVIK_HAVE_LIBCLANG

// Another target's glibc headers ask for gnu/stubs-32.h, which only a
// multilib install has; it lists unimplemented functions and means nothing
// for a layout, so the front end is handed an empty one.
// And this platform's glibc says little-endian whatever the target; the
// shim asks the target's compiler instead.
const char* const kShimFolder = "/dravik-import-shims";
// Given to the front end as an unsaved file with empty text, so the include resolves without a
// multilib install; this happens only when a foreign target is chosen.
const char* const kStubsShim = "/dravik-import-shims/gnu/stubs-32.h";
// Also an unsaved file for foreign targets only. The shim folder comes first among the system
// folders, so this file is found before the platform's own header.
const char* const kEndiannessShim = "/dravik-import-shims/bits/endianness.h";
// Takes __BYTE_ORDER from the compiler's predefined __BYTE_ORDER__, so a big-endian target sees
// __BIG_ENDIAN. The float word order always follows the byte order.
const char* const kEndiannessText =
    "#ifndef _BITS_ENDIANNESS_H\n#define _BITS_ENDIANNESS_H 1\n"
    "#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__\n#define __BYTE_ORDER __BIG_ENDIAN\n"
    "#else\n#define __BYTE_ORDER __LITTLE_ENDIAN\n#endif\n"
    "#define __FLOAT_WORD_ORDER __BYTE_ORDER\n#endif\n";

// Copies a CXString and disposes of it, so the CXString passed in must not be used again. A null C
// string gives an empty text.
std::string taken(CXString value)
{
    const char* text = clang_getCString(value);
    std::string result = text != nullptr ? text : "";
    clang_disposeString(value);
    return result;
}

// Only struct and union declarations count as records here; enums go through enumType instead.
bool isRecordKind(CXCursorKind kind) { return kind == CXCursor_StructDecl || kind == CXCursor_UnionDecl; }

// The lambda reaches the C callback through the client-data pointer, and the capture-free callback
// converts to the function pointer libclang wants. Every child returns Continue, so only direct
// children are visited and callers recurse themselves.
template <typename Visit>
void visitChildren(CXCursor parent, Visit visit)
{
    clang_visitChildren(
        parent,
        [](CXCursor child, CXCursor, CXClientData data) {
            (*static_cast<Visit*>(data))(child);
            return CXChildVisit_Continue;
        },
        &visit);
}

// Plain char counts as signed only as Char_S, and wchar_t counts as signed. Bool, Char_U, UChar
// and the unsigned kinds give false.
bool isSignedKind(CXTypeKind kind)
{
    switch (kind) {
    case CXType_Char_S: case CXType_SChar: case CXType_Short: case CXType_Int: case CXType_Long:
    case CXType_LongLong: case CXType_Int128: case CXType_WChar:
        return true;
    default:
        return false;
    }
}

// Builds TypeNodes from one translation unit. m_records maps a definition key to its node, so each
// definition is made once. m_topLevel owns the nodes that have no enclosing record until
// registerAll hands them on. Call collect before registerAll.
class DefinitionBuilder {
public:
    DefinitionBuilder(TypeRegistry& registry, const HeaderImportOptions& options)
        : m_registry(registry), m_options(options)
    {
    }

    // Every structure and union the main file defines, and what their
    // members use.
    void collect(CXTranslationUnit unit)
    {
        // Only declarations written in the main file start a definition here. Records from
        // included headers are made only when describeType reaches them through a member.
        visitChildren(clang_getTranslationUnitCursor(unit), [this](CXCursor child) {
            if (!clang_Location_isFromMainFile(clang_getCursorLocation(child)))
                return;
            const CXCursorKind kind = clang_getCursorKind(child);
            // Forward declarations are skipped. A typedef may still bring in a record's definition
            // and give it the typedef name.
            if (isRecordKind(kind) && clang_isCursorDefinition(child))
                record(child, std::string());
            else if (kind == CXCursor_TypedefDecl)
                typedefName(child);
        });
    }

    // Registers the top-level definitions in the order they were made.
    void registerAll(StructurePrompts& prompts)
    {
        // The raw pointer is kept before registration, so dropReferencesTo can match the tree by
        // address whatever registerWithRename does with owned. A definition that still has no name
        // after completeName is dropped rather than registered.
        for (auto& owned : m_topLevel) {
            TypeNode* node = owned.get();
            owned->completeName();
            if (owned->name().empty() || !m_registry.registerWithRename(owned, prompts))
                dropReferencesTo(node);
        }
        // Destroys whatever is still owned here. Entries for dropped trees were already erased
        // from m_records, so find cannot hand them out later.
        m_topLevel.clear();
    }

private:
    // The definition of a record, made on first use; null for one without a
    // definition.
    TypeNode* record(CXCursor declaration, const std::string& typedefName)
    {
        // The declaration passed in may be a forward one. Null when the unit holds no definition.
        const CXCursor definition = clang_getCursorDefinition(declaration);
        // A definition the compiler found faulty has no layout to take: a
        // kept import keeps the others.
        if (clang_Cursor_isNull(definition) || clang_isInvalidDeclaration(definition))
            return nullptr;
        // Built from the USR plus the file and offset of the definition.
        const std::string usr = keyOf(definition);
        // Checked twice. Making the enclosing record fills it, and filling visits this nested
        // definition and makes it there. Without the second check the nested record would be built
        // twice.
        if (TypeNode* known = find(usr, typedefName))
            return known;
        // A record written inside another is nested in that one's definition.
        TypeNode* enclosing = nullptr;
        const CXCursor lexical = clang_getCursorLexicalParent(definition);
        if (isRecordKind(clang_getCursorKind(lexical)))
            enclosing = record(lexical, std::string());
        if (TypeNode* known = find(usr, typedefName))
            return known;

        // A union gets a UnionType, so its members share one place.
        std::unique_ptr<TypeNode> made;
        if (clang_getCursorKind(definition) == CXCursor_UnionDecl)
            made = std::make_unique<UnionType>();
        else
            made = std::make_unique<TypeNode>();
        // An anonymous record stays unnamed here. A nested one is named by nestedName below; a
        // top-level one depends on completeName in registerAll.
        if (!clang_Cursor_isAnonymous(definition))
            made->setName(taken(clang_getCursorSpelling(definition)));
        made->setTypedefName(typedefName);
        TypeNode* node = made.get();
        // A nested record is owned by its enclosing node. Any other record is owned by m_topLevel.
        if (enclosing != nullptr) {
            if (node->name().empty())
                node->setName(nestedName(*enclosing));
            enclosing->addNested(std::move(made));
        } else {
            m_topLevel.push_back(std::move(made));
        }
        // Stored before fill, so a nested child that asks for this record as its lexical parent
        // finds it instead of recursing without end.
        m_records[usr] = node;
        fill(*node, definition);
        return node;
    }

    // Anonymous records can share a USR; where the definition stands tells
    // them apart.
    static std::string keyOf(CXCursor definition)
    {
        CXFile file = nullptr;
        unsigned offset = 0;
        clang_getFileLocation(clang_getCursorLocation(definition), &file, nullptr, nullptr, &offset);
        const std::string name = file != nullptr ? taken(clang_getFileName(file)) : std::string();
        return taken(clang_getCursorUSR(definition)) + "|" + name + "|" + std::to_string(offset);
    }

    // Only a top-level record with no typedef name yet takes one, so the first typedef seen wins.
    // Nested records never take a typedef name.
    TypeNode* find(const std::string& usr, const std::string& typedefName)
    {
        auto it = m_records.find(usr);
        if (it == m_records.end())
            return nullptr;
        if (it->second->typedefName().empty() && !typedefName.empty() && it->second->parent() == nullptr)
            it->second->setTypedefName(typedefName);
        return it->second;
    }

    // Tries "anonymous", then "anonymous_2", "anonymous_3" and so on, until no nested type of the
    // enclosing record has that name. A second anonymous union in one struct becomes
    // "anonymous_2".
    std::string nestedName(const TypeNode& enclosing) const
    {
        std::string name = "anonymous";
        for (int n = 2; std::any_of(enclosing.nestedTypes().begin(), enclosing.nestedTypes().end(),
                                    [&name](const auto& nested) { return nested->name() == name; });
             ++n)
            name = "anonymous_" + std::to_string(n);
        return name;
    }

    // Strips the elaborated sugar, then resolves through the canonical type. A chain of typedefs
    // ending at a record still reaches record(), together with this typedef's name.
    void typedefName(CXCursor typedefDeclaration)
    {
        CXType underlying = clang_getTypedefDeclUnderlyingType(typedefDeclaration);
        while (underlying.kind == CXType_Elaborated)
            underlying = clang_Type_getNamedType(underlying);
        const CXType canonical = clang_getCanonicalType(underlying);
        if (canonical.kind != CXType_Record)
            return;
        record(clang_getTypeDeclaration(canonical), taken(clang_getCursorSpelling(typedefDeclaration)));
    }

    // A negative size or alignment from libclang is an error code, so it is clamped to 0 and 1.
    // The pack falls back to 16 when the options give none.
    void fill(TypeNode& node, CXCursor definition)
    {
        const CXType type = clang_getCursorType(definition);
        node.setFixedLayout(static_cast<int>(std::max<long long>(clang_Type_getSizeOf(type), 0)),
                            static_cast<int>(std::max<long long>(clang_Type_getAlignOf(type), 1)));
        node.setPack(m_options.pack > 0 ? m_options.pack : 16);
        node.setBigEndian(m_options.target == ImportTarget::BigEndian);
        node.setTarget(importTargetName(m_options.target));
        visitChildren(definition, [this, &node, definition](CXCursor child) {
            const CXCursorKind kind = clang_getCursorKind(child);
            if (kind == CXCursor_FieldDecl) {
                addField(node, child);
            } else if (isRecordKind(kind) && clang_isCursorDefinition(child)) {
                TypeNode* nested = record(child, std::string());
                // A named nested record is only a type. An anonymous one is also placed as an
                // unnamed member of this record.
                if (nested != nullptr && clang_Cursor_isAnonymousRecordDecl(child))
                    addAnonymousMember(node, definition, *nested, child);
            }
        });
    }

    void addField(TypeNode& node, CXCursor field)
    {
        const std::string name = taken(clang_getCursorSpelling(field));
        const long long bits = clang_Cursor_getOffsetOfField(field);
        if (name.empty() || bits < 0)
            return;  // an unnamed bit-field is padding; an anonymous member comes as its record
        auto member = std::make_unique<StructMember>();
        member->setName(name);
        if (clang_Cursor_isBitField(field)) {
            const int width = clang_getFieldDeclBitWidth(field);
            // A zero width, or an error from libclang, adds no member.
            if (width <= 0)
                return;
            // The bit offset is split into a byte and a bit within it. A field at bit 13 gets
            // offset 1 and bit 5.
            member->setBitField(static_cast<int>(bits % 8), width);
        }
        member->setOffset(static_cast<int>(bits / 8));
        describeType(clang_getCursorType(field), *member);
        node.addMember(std::move(member));
    }

    // An anonymous structure or union member: its place is where its first
    // named field lies in the holder, less that field's place inside it.
    void addAnonymousMember(TypeNode& node, CXCursor holder, TypeNode& nested, CXCursor anonymous)
    {
        // Example: a field x at bit 96 of the holder and at bit 32 of the anonymous record puts
        // that record at bit 64, which is byte 8.
        const std::string field = firstFieldName(anonymous);
        if (field.empty())
            return;
        // libclang looks the field name up through anonymous records too, so the holder answers
        // for a field that is declared inside the anonymous one.
        const long long outer = clang_Type_getOffsetOf(clang_getCursorType(holder), field.c_str());
        const long long inner = clang_Type_getOffsetOf(clang_getCursorType(anonymous), field.c_str());
        if (outer < 0 || inner < 0)
            return;
        // A member with no name whose type is the nested node.
        auto member = std::make_unique<StructMember>(&nested);
        member->setOffset(static_cast<int>((outer - inner) / 8));
        node.addMember(std::move(member));
    }

    // Descends into anonymous records, since their fields belong to the holder. The first name
    // found wins; a record with no fields gives an empty text.
    std::string firstFieldName(CXCursor record)
    {
        std::string found;
        visitChildren(record, [this, &found](CXCursor child) {
            if (!found.empty())
                return;
            const CXCursorKind kind = clang_getCursorKind(child);
            if (kind == CXCursor_FieldDecl)
                found = taken(clang_getCursorSpelling(child));
            else if (isRecordKind(kind) && clang_Cursor_isAnonymousRecordDecl(child))
                found = firstFieldName(child);
        });
        return found;
    }

    // The member's type, dimensions and value rules from the declared type.
    void describeType(CXType type, StructMember& member)
    {
        std::vector<int> dimensions;
        std::string typedefName;
        // Strips sugar until a record, an enum or a type with no sugar is left. Each typedef
        // overwrites the saved name, so the innermost typedef before the record is kept. An array
        // level clears it, because an array typedef does not name the element.
        for (bool peeled = true; peeled;) {
            peeled = true;
            switch (type.kind) {
            case CXType_Typedef:
                typedefName = taken(clang_getTypedefName(type));
                type = clang_getTypedefDeclUnderlyingType(clang_getTypeDeclaration(type));
                break;
            case CXType_Elaborated:
                type = clang_Type_getNamedType(type);
                break;
            case CXType_Attributed:
                type = clang_Type_getModifiedType(type);
                break;
            case CXType_ConstantArray:
                // Dimensions are gathered outermost first, each capped at INT32_MAX.
                dimensions.push_back(static_cast<int>(std::min<long long>(clang_getArraySize(type), INT32_MAX)));
                typedefName.clear();
                type = clang_getArrayElementType(type);
                break;
            case CXType_IncompleteArray:
                // A flexible array member: its first element stands for it.
                dimensions.push_back(1);
                member.setFlexibleArray(true);
                typedefName.clear();
                type = clang_getArrayElementType(type);
                break;
            default:
                // Any other sugar is replaced by the canonical type. Records and enums stop here,
                // so that their declaration can still be reached.
                if (clang_getCanonicalType(type).kind != type.kind && type.kind != CXType_Record
                    && type.kind != CXType_Enum) {
                    type = clang_getCanonicalType(type);
                } else {
                    peeled = false;
                }
                break;
            }
        }
        const CXType canonical = clang_getCanonicalType(type);
        const long long size = clang_Type_getSizeOf(canonical);
        TypeNode* resolved = nullptr;
        switch (canonical.kind) {
        case CXType_Record:
            resolved = record(clang_getTypeDeclaration(canonical), typedefName);
            break;
        case CXType_Enum:
            resolved = enumType(canonical, size, member);
            break;
        case CXType_Char_S: case CXType_Char_U: case CXType_SChar: case CXType_UChar:
            // Both Char_U and UChar give "unsigned byte", SChar gives "signed byte", and a signed
            // plain char (Char_S) gives "char".
            resolved = integer(size, isSignedKind(canonical.kind) && canonical.kind != CXType_SChar);
            if (canonical.kind == CXType_SChar)
                resolved = m_registry.findType("signed byte");
            if (canonical.kind == CXType_Char_S)
                resolved = m_registry.findType("char");
            member.setSignedValue(isSignedKind(canonical.kind));
            // An array of a char kind is marked as text.
            member.setTextArray(!dimensions.empty());
            break;
        case CXType_Float:
            // Floating types of an unexpected size stay unresolved and fall to the byte array
            // below.
            resolved = size == 4 ? m_registry.findType("float") : nullptr;
            break;
        case CXType_Double:
            resolved = size == 8 ? m_registry.findType("double") : nullptr;
            break;
        case CXType_Pointer: case CXType_BlockPointer: case CXType_MemberPointer: case CXType_NullPtr:
            // A pointer is stored as an unsigned integer of the pointer's size and named after its
            // pointee. An 8-byte int* becomes "unsigned quad" named "int pointer".
            resolved = integer(size, false);
            member.setTypeName(taken(clang_getTypeSpelling(clang_getPointeeType(canonical))) + " pointer");
            break;
        default:
            // Covers the built-in kinds from Bool to Int128, but only up to 8 bytes. A 16-byte
            // integer falls through to the byte array.
            if (canonical.kind >= CXType_Bool && canonical.kind <= CXType_Int128 && size <= 8) {
                resolved = integer(size, isSignedKind(canonical.kind));
                member.setSignedValue(isSignedKind(canonical.kind));
            }
            break;
        }
        // The byte count becomes the innermost dimension. A 16-byte long double declared [2]
        // becomes unsigned byte with dimensions {2, 16}.
        if (resolved == nullptr && size > 0) {
            // Long double, 128-bit and vector types: their bytes.
            resolved = m_registry.findType("unsigned byte");
            dimensions.push_back(static_cast<int>(std::min<long long>(size, INT32_MAX)));
        }
        member.setType(resolved);
        // With no type, the member keeps the declared spelling so it can be seen as unresolved.
        if (resolved == nullptr)
            member.setTypeName(taken(clang_getTypeSpelling(type)));
        if (!dimensions.empty())
            member.setDimensions(1, dimensions);
    }

    // Only sizes 1, 2, 4 and 8 map to a built-in integer; any other size gives null.
    TypeNode* integer(long long size, bool isSigned)
    {
        switch (size) {
        case 1: return m_registry.findType(isSigned ? "signed byte" : "unsigned byte");
        case 2: return m_registry.findType(isSigned ? "signed short" : "unsigned short");
        case 4: return m_registry.findType(isSigned ? "signed long" : "unsigned long");
        case 8: return m_registry.findType(isSigned ? "signed quad" : "unsigned quad");
        default: return nullptr;
        }
    }

    // The constants of each enum are read once per USR and shared by every member that uses it.
    // Signedness comes from the enum's integer type, and the member resolves to the integer of the
    // enum's size.
    TypeNode* enumType(CXType canonical, long long size, StructMember& member)
    {
        const CXCursor declaration = clang_getTypeDeclaration(canonical);
        const CXType integerType = clang_getCanonicalType(clang_getEnumDeclIntegerType(declaration));
        const bool isSigned = isSignedKind(integerType.kind);
        const std::string usr = taken(clang_getCursorUSR(declaration));
        auto known = m_enums.find(usr);
        if (known == m_enums.end()) {
            auto constants = std::make_shared<EnumConstants>();
            visitChildren(clang_getCursorDefinition(declaration), [&constants, isSigned](CXCursor child) {
                if (clang_getCursorKind(child) != CXCursor_EnumConstantDecl)
                    return;
                // An unsigned constant above INT64_MAX wraps to a negative int64_t.
                const int64_t value = isSigned ? clang_getEnumConstantDeclValue(child)
                                               : static_cast<int64_t>(clang_getEnumConstantDeclUnsignedValue(child));
                constants->emplace_back(taken(clang_getCursorSpelling(child)), value);
            });
            known = m_enums.emplace(usr, std::move(constants)).first;
        }
        member.setSignedValue(isSigned);
        member.setEnumConstants(known->second);
        return integer(size, isSigned);
    }

    // A definition that was not registered takes its nested ones with it:
    // members of the others that name them become unresolved.
    void dropReferencesTo(TypeNode* dropped)
    {
        // Gathers the dropped node and everything nested in it, so references into the whole tree
        // are cut.
        std::set<const TypeNode*> gone;
        collectTree(dropped, gone);
        // m_records also holds records of trees that registered earlier. Their members that named
        // a dropped node keep its name as text and lose the pointer.
        for (const auto& [usr, node] : m_records) {
            if (gone.count(node) != 0)
                continue;
            for (const auto& member : node->members()) {
                if (gone.count(member->type()) != 0) {
                    member->setTypeName(member->type()->name());
                    member->setType(nullptr);
                }
            }
        }
        // Erased only after the pass over the members, so every remaining record is checked before
        // its dropped entries disappear.
        for (auto it = m_records.begin(); it != m_records.end();)
            it = gone.count(it->second) != 0 ? m_records.erase(it) : std::next(it);
    }

    static void collectTree(const TypeNode* node, std::set<const TypeNode*>& into)
    {
        into.insert(node);
        for (const auto& nested : node->nestedTypes())
            collectTree(nested.get(), into);
    }

    // A reference, so the builder must not outlive the registry it is given.
    TypeRegistry& m_registry;
    // Also a reference, so the builder must not outlive the options it was built with.
    const HeaderImportOptions& m_options;
    std::map<std::string, TypeNode*> m_records;
    std::map<std::string, std::shared_ptr<const EnumConstants>> m_enums;
    std::vector<std::unique_ptr<TypeNode>> m_topLevel;
};

// The front end's errors into the report, the first MaxDiagnostics of them
// listed; returns how many there were.
int reportDiagnostics(CXTranslationUnit unit, HeaderImportReport* report)
{
    // Error and fatal diagnostics are counted; warnings are not.
    int errors = 0;
    const unsigned count = clang_getNumDiagnostics(unit);
    for (unsigned i = 0; i < count; ++i) {
        CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
        if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
            ++errors;
            // Past MaxDiagnostics, errors are still counted but no longer listed.
            if (report != nullptr && errors <= HeaderImportReport::MaxDiagnostics) {
                CXFile file = nullptr;
                unsigned line = 0;
                // The spelling location gives the file and line the text was written at. The file
                // name goes into definition.
                clang_getSpellingLocation(clang_getDiagnosticLocation(diagnostic), &file, &line, nullptr, nullptr);
                HeaderImportProblem problem;
                problem.reason = HeaderImportProblem::CompilerDiagnostic;
                problem.definition = file != nullptr ? taken(clang_getFileName(file)) : std::string();
                problem.line = static_cast<int>(line);
                problem.text = taken(clang_getDiagnosticSpelling(diagnostic));
                report->problems.push_back(std::move(problem));
            }
        }
        // Each diagnostic is disposed of, whether it was listed or not.
        clang_disposeDiagnostic(diagnostic);
    }
    // The count left over goes into line. With 25 errors and a limit of 20, the note would carry
    // 5.
    if (report != nullptr && errors > HeaderImportReport::MaxDiagnostics) {
        HeaderImportProblem more;
        more.reason = HeaderImportProblem::MoreDiagnostics;
        more.line = errors - HeaderImportReport::MaxDiagnostics;
        report->problems.push_back(std::move(more));
    }
    return errors;
}

// The count is stored in the line field of the note. Nothing happens without a report.
void addNote(HeaderImportReport* report, HeaderImportProblem::Reason reason, int count = 0)
{
    if (report == nullptr)
        return;
    HeaderImportProblem note;
    note.reason = reason;
    note.line = count;
    report->problems.push_back(std::move(note));
}

void importThroughFrontEnd(TypeRegistry& registry, const std::string& path, const HeaderImportOptions& options,
                           StructurePrompts& prompts, HeaderImportReport* report)
{
    // The shim folder goes first among the arguments for a foreign target, so its headers are
    // found before the system's.
    std::vector<std::string> arguments = compilerArguments(options, path);
    const bool foreign = options.target != ImportTarget::Host;
    if (foreign)
        arguments.insert(arguments.begin(), {"-isystem", kShimFolder});
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    CXUnsavedFile shims[] = {{kStubsShim, "", 0},
                             {kEndiannessShim, kEndiannessText, std::char_traits<char>::length(kEndiannessText)}};

    CXIndex index = clang_createIndex(0, 0);
    CXTranslationUnit unit = nullptr;
    // Function bodies do not matter for a layout. KeepGoing lets a unit with errors still be
    // returned, so a partial import can be offered.
    const unsigned flags = CXTranslationUnit_SkipFunctionBodies | CXTranslationUnit_KeepGoing;
    const CXErrorCode code = clang_parseTranslationUnit2(index, path.c_str(), argv.data(), static_cast<int>(argv.size()),
                                                         foreign ? shims : nullptr, foreign ? 2 : 0, flags, &unit);
    // The failure is listed with the path, followed by a CompilerRejected note. The index is still
    // disposed of before returning.
    if (code != CXError_Success || unit == nullptr) {
        HeaderImportProblem failed;
        failed.reason = HeaderImportProblem::CompilerDiagnostic;
        failed.definition = path;
        failed.text = loadString(msg::HeaderFrontEndFailed);
        if (report != nullptr)
            report->problems.push_back(failed);
        addNote(report, HeaderImportProblem::CompilerRejected);
        clang_disposeIndex(index);
        return;
    }
    const int errors = reportDiagnostics(unit, report);
    // The user is asked only when there were errors; a clean unit is always kept.
    const bool keep = errors == 0 || prompts.askKeepPartialImport(errors);
    if (keep) {
        if (errors > 0)
            addNote(report, HeaderImportProblem::CompilerKeptPartial, errors);
        DefinitionBuilder builder(registry, options);
        builder.collect(unit);
        builder.registerAll(prompts);
    } else {
        addNote(report, HeaderImportProblem::CompilerRejected, errors);
    }
    // The unit is disposed of before the index it came from.
    clang_disposeTranslationUnit(unit);
    clang_disposeIndex(index);
}

#endif  // DRAVIK_HAVE_LIBCLANG

}  // namespace

bool compilerImportAvailable()
{
#ifdef DRAVIK_HAVE_LIBCLANG
    return true;
#else
    return false;
#endif
}

// Without libclang, the scanner importer runs after a ScannerFallback note. Its result is returned
// once the registry has been laid out again.
int importCHeader(TypeRegistry& registry, const std::string& path, HeaderImportOptions options, bool reportErrors,
                  StructurePrompts& prompts, HeaderImportReport* report)
{
    if (!compilerImportAvailable()) {
        if (report != nullptr)
            report->problems.push_back({std::string(), 0, HeaderImportProblem::ScannerFallback, std::string()});
        const int result = importHeader(registry, path, reportErrors, prompts, report);
        registry.resolveAndRelayoutAll();
        return result;
    }
    // A cancelled options prompt returns 1 and imports nothing.
    if (!prompts.askHeaderImportOptions(options))
        return 1;
    std::string content;
    // A file that cannot be read returns 0. The message is shown only when reportErrors is set.
    if (!detail::readWholeFile(path, content)) {
        if (reportErrors)
            ShowMessage(msg::CannotOpenStructureFile, MessageError);
        return 0;
    }
#ifdef DRAVIK_HAVE_LIBCLANG
    importThroughFrontEnd(registry, path, options, prompts, report);
#endif
    // Types are resolved and laid out again after the front end runs, even when it failed or the
    // import was rejected.
    registry.resolveAndRelayoutAll();
    return 1;
}

// "h", "c" and "cpp" go to the C importer with default options; every other extension is loaded as
// a structure file.
int importStructureFile(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts,
                        HeaderImportReport* report)
{
    const std::string extension = libraryExtension(path);
    if (extension == "h" || extension == "c" || extension == "cpp")
        return importCHeader(registry, path, HeaderImportOptions(), reportErrors, prompts, report);
    return loadStructureFile(registry, path, reportErrors, prompts, report);
}
