// The two library readers. Neither trusts a length, a count or a string end
// in the file: each value is read through a cursor bounded by its record, and
// reading stops at the first record that does not fit (records read before it
// stay). A damaged record is dropped whole.

// own
#include "structures/bytecursor.h"
#include "structures/structmember.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "structures/uniontype.h"

// standard
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Nesting deeper than this in a second-generation file counts as damage.
constexpr int MaxNestingDepth = 64;
constexpr size_t RecordHeaderSize = 9;  // kind, pack, length

// First-generation type codes: (ordinal × 256) + size of the built-in type.
std::string firstGenerationTypeName(int32_t code)
{
    switch (code) {
    case 0x001: return "Signed Byte";
    case 0x101: return "Unsigned Byte";
    case 0x201: return "Char";
    case 0x302: return "Signed Short";
    case 0x402: return "Unsigned Short";
    case 0x504: return "Signed Long";
    case 0x604: return "Unsigned Long";
    case 0x708: return "Signed Quad";
    case 0x808: return "Unsigned Quad";
    case 0x904: return "Float";
    case 0xA08: return "Double";
    case 0xB04: return "time_t";
    case 0xC08: return "FILETIME";
    case 0xD10: return "SYSTEMTIME";
    default: return std::string();
    }
}

// One first-generation structure record at the cursor; null when it does
// not fit.
std::unique_ptr<TypeNode> readFirstGenerationRecord(detail::ByteCursor& cursor)
{
    std::string name;
    uint8_t pack = 0;
    if (!cursor.readString(name) || !cursor.skip(4) || !cursor.readByte(pack))
        return nullptr;
    auto definition = std::make_unique<TypeNode>(name);
    definition->setPack(pack);
    while (!cursor.emptyStringAhead()) {
        std::string memberName;
        int32_t code = 0;
        int32_t count = 0;
        if (!cursor.readString(memberName) || !cursor.readInt32(code) || !cursor.skip(4) || !cursor.readInt32(count))
            return nullptr;
        auto member = std::make_unique<StructMember>();
        member->setName(memberName);
        member->setTypeName(firstGenerationTypeName(code));
        if (count != -1) {
            int extent = count;
            member->setDimensions(1, 1, &extent);
        }
        definition->addMember(std::move(member));
    }
    if (!cursor.skip(2))  // the end mark: the empty name and one byte
        return nullptr;
    return definition;
}

class SecondGenerationReader {
public:
    SecondGenerationReader(TypeRegistry& registry, std::string_view data) : m_registry(registry), m_data(data) {}

    // One definition whose name starts at the cursor (the record's bytes
    // after its header). Sets fits to false when the record is damaged.
    std::unique_ptr<TypeNode> readDefinition(int kind, detail::ByteCursor& cursor, TypeNode* enclosing,
                                             TypeNode* root, int depth, bool& fits);

private:
    bool readNested(TypeNode& definition, detail::ByteCursor& cursor, TypeNode* root, int depth);
    bool readMembers(TypeNode& definition, detail::ByteCursor& cursor, TypeNode* root);

    TypeRegistry& m_registry;
    std::string_view m_data;
};

std::unique_ptr<TypeNode> SecondGenerationReader::readDefinition(int kind, detail::ByteCursor& cursor,
                                                                 TypeNode* enclosing, TypeNode* root, int depth,
                                                                 bool& fits)
{
    fits = true;
    if (kind != TypeNode::KindStructure && kind != TypeNode::KindUnion)
        return nullptr;  // skipped by its length
    std::unique_ptr<TypeNode> definition;
    if (kind == TypeNode::KindUnion)
        definition = std::make_unique<UnionType>();
    else
        definition = std::make_unique<TypeNode>();
    // A nested definition hangs under its parent from the start, so that the
    // members that follow can name it through the root.
    TypeNode* self = definition.get();
    if (enclosing != nullptr)
        enclosing->addNested(std::move(definition));
    if (root == nullptr)
        root = self;

    std::string name;
    fits = depth <= MaxNestingDepth && cursor.readString(name);
    self->setName(name);
    fits = fits && readNested(*self, cursor, root, depth) && readMembers(*self, cursor, root);
    return definition;
}

bool SecondGenerationReader::readNested(TypeNode& definition, detail::ByteCursor& cursor, TypeNode* root, int depth)
{
    int32_t count = 0;
    if (!cursor.readInt32(count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const size_t start = cursor.position();
        uint8_t kind = 0;
        int32_t pack = 0;
        int32_t length = 0;
        if (!cursor.readByte(kind) || !cursor.readInt32(pack) || !cursor.readInt32(length))
            return false;
        if (length < static_cast<int32_t>(RecordHeaderSize) || static_cast<size_t>(length) > cursor.end() - start)
            return false;
        detail::ByteCursor nested(m_data, start + RecordHeaderSize, start + static_cast<size_t>(length));
        const size_t before = definition.nestedTypes().size();
        bool fits = true;
        readDefinition(kind, nested, &definition, root, depth + 1, fits);
        if (!fits)
            return false;
        if (definition.nestedTypes().size() > before)
            definition.nestedTypes().back()->setPack(pack);
        cursor = detail::ByteCursor(m_data, start + static_cast<size_t>(length), cursor.end());
    }
    return true;
}

bool SecondGenerationReader::readMembers(TypeNode& definition, detail::ByteCursor& cursor, TypeNode* root)
{
    int32_t count = 0;
    if (!cursor.readInt32(count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string typeName;
        std::string name;
        int32_t pointer = 0;
        int32_t array = 0;
        int32_t dimensionCount = 0;
        if (!cursor.readString(typeName) || !cursor.readString(name) || !cursor.readInt32(pointer)
            || !cursor.readInt32(array) || !cursor.readInt32(dimensionCount))
            return false;
        if (dimensionCount < 0 || static_cast<size_t>(dimensionCount) > cursor.remaining() / 4)
            return false;
        std::vector<int> dimensions;
        for (int32_t d = 0; d < dimensionCount; ++d) {
            int32_t extent = 0;
            cursor.readInt32(extent);
            dimensions.push_back(extent);
        }
        auto member = std::make_unique<StructMember>();
        member->setDimensions(array, dimensions);
        member->setPointerFlag(pointer);

        std::string lookup = typeName;
        if (member->pointerFlag() == 1) {
            member->setTypeName(typeName + " pointer");
            lookup = "DWORD";
        }
        TypeNode* type = TypeRegistry::findPath(root, lookup);
        if (type == nullptr)
            type = m_registry.findType(lookup);
        // A member may not make its definition contain itself.
        if (member->pointerFlag() == 0 && wouldContain(type, &definition))
            type = nullptr;
        member->setType(type);
        if (type == nullptr)
            member->setTypeName(typeName);
        member->setName(name);
        definition.addMember(std::move(member));
    }
    return true;
}

void setCompilerLayout(TypeNode& definition)
{
    definition.setCompilerLayout(true);
    for (const auto& nested : definition.nestedTypes())
        setCompilerLayout(*nested);
}

// One definition's fixed layout and then its nested ones'; false when the
// data does not fit the definition (it keeps the compiler rule then).
// Runs once to check (apply false) and once to apply, so a damaged record
// changes nothing.
bool readFixedLayout(TypeNode& definition, detail::ByteCursor& body, bool apply)
{
    int32_t size = 0;
    int32_t alignment = 0;
    int32_t bigEndian = 0;
    std::string target;
    int32_t count = 0;
    if (!body.readInt32(size) || !body.readInt32(alignment) || !body.readInt32(bigEndian) || !body.readString(target)
        || !body.readInt32(count) || count != static_cast<int32_t>(definition.members().size()))
        return false;
    for (const auto& member : definition.members()) {
        int32_t offset = 0;
        int32_t firstBit = 0;
        int32_t width = 0;
        int32_t flags = 0;
        std::string typeText;
        int32_t constantCount = 0;
        if (!body.readInt32(offset) || !body.readInt32(firstBit) || !body.readInt32(width) || !body.readInt32(flags)
            || !body.readString(typeText) || !body.readInt32(constantCount) || constantCount < 0
            || static_cast<size_t>(constantCount) > body.remaining() / 9)
            return false;
        auto constants = std::make_shared<EnumConstants>();
        for (int32_t i = 0; i < constantCount; ++i) {
            std::string name;
            int32_t low = 0;
            int32_t high = 0;
            if (!body.readString(name) || !body.readInt32(low) || !body.readInt32(high))
                return false;
            const uint64_t bits = (uint64_t(uint32_t(high)) << 32) | uint32_t(low);
            constants->emplace_back(name, static_cast<int64_t>(bits));
        }
        if (!apply)
            continue;
        member->setOffset(std::max(offset, 0));
        member->setBitField(firstBit, width);
        member->setSignedValue((flags & 1) != 0);
        member->setTextArray((flags & 2) != 0);
        member->setFlexibleArray((flags & 4) != 0);
        if (member->type() != nullptr && !typeText.empty())
            member->setTypeName(typeText);
        if (constantCount > 0)
            member->setEnumConstants(std::move(constants));
    }
    if (apply) {
        definition.setFixedLayout(size, alignment);
        definition.setBigEndian(bigEndian == 1);
        definition.setTarget(target);
    }
    for (const auto& nested : definition.nestedTypes()) {
        if (!readFixedLayout(*nested, body, apply))
            return false;
    }
    return true;
}

// A damaged extension record is passed over: it holds nothing the
// definitions need.
void readExtensionRecord(TypeRegistry& registry, uint8_t kind, detail::ByteCursor& body, TypeNode* previous)
{
    if (kind == static_cast<uint8_t>(LibraryRecord::FixedLayout)) {
        detail::ByteCursor check = body;
        if (previous != nullptr && readFixedLayout(*previous, check, false))
            readFixedLayout(*previous, body, true);
        return;
    }
    if (kind == static_cast<uint8_t>(LibraryRecord::Layout)) {
        int32_t rule = 0;
        if (body.readInt32(rule) && rule == 1 && previous != nullptr)
            setCompilerLayout(*previous);
        return;
    }
    std::string name;
    std::string target;
    int32_t pointer = 0;
    if (body.readString(name) && body.readString(target) && body.readInt32(pointer))
        registry.addAlias(name, target, pointer == 1);
}

}  // namespace

int readFirstGenerationLibrary(TypeRegistry& registry, std::string_view data, StructurePrompts& prompts)
{
    if (data.empty())
        return 0;
    // Without the two closing zero bytes nothing is read.
    if (data.size() < 2 || data[data.size() - 2] != 0 || data[data.size() - 1] != 0)
        return 1;
    detail::ByteCursor cursor(data, 0, data.size());
    while (!cursor.atEnd()) {
        std::unique_ptr<TypeNode> definition = readFirstGenerationRecord(cursor);
        if (!definition)
            break;
        registry.registerWithRename(definition, prompts);  // a refused definition goes here
    }
    return 1;
}

int readSecondGenerationLibrary(TypeRegistry& registry, std::string_view data, StructurePrompts& prompts,
                                HeaderImportReport* report)
{
    SecondGenerationReader reader(registry, data);
    TypeNode* previous = nullptr;  // the definition a layout record concerns
    size_t position = 0;
    // Reading stops at the first record that does not fit; the report says
    // where and why, so that a damaged file is not taken for a short one.
    const auto damaged = [&](HeaderImportProblem::Reason reason, int64_t number) {
        if (report == nullptr)
            return;
        HeaderImportProblem problem;
        problem.reason = reason;
        problem.offset = static_cast<int64_t>(position);
        problem.number = number;
        report->problems.push_back(std::move(problem));
    };
    while (position < data.size()) {
        detail::ByteCursor header(data, position, data.size());
        uint8_t kind = 0;
        int32_t pack = 0;
        int32_t length = 0;
        if (!header.readByte(kind) || !header.readInt32(pack) || !header.readInt32(length)) {
            damaged(HeaderImportProblem::DamagedRecordHeader, 0);
            break;
        }
        if (length < static_cast<int32_t>(RecordHeaderSize) || static_cast<size_t>(length) > data.size() - position) {
            damaged(HeaderImportProblem::DamagedRecordLength, length);
            break;
        }
        detail::ByteCursor body(data, position + RecordHeaderSize, position + static_cast<size_t>(length));
        position += static_cast<size_t>(length);
        if (kind == static_cast<uint8_t>(LibraryRecord::Layout) || kind == static_cast<uint8_t>(LibraryRecord::Alias)
            || kind == static_cast<uint8_t>(LibraryRecord::FixedLayout)) {
            readExtensionRecord(registry, kind, body, previous);
            continue;
        }
        bool fits = true;
        std::unique_ptr<TypeNode> definition = reader.readDefinition(kind, body, nullptr, nullptr, 0, fits);
        if (!fits) {
            position -= static_cast<size_t>(length);
            damaged(HeaderImportProblem::DamagedRecordContent, 0);
            break;
        }
        previous = nullptr;
        if (definition) {
            definition->setPack(pack);
            TypeNode* made = definition.get();
            if (registry.registerWithRename(definition, prompts))
                previous = made;
        }
    }
    return 1;
}
