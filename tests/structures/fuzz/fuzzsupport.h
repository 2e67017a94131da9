#pragma once
// Shared by the structure fuzz targets: after an input was read, everything
// the program does with definitions is run once (resolve, lay out, rows with
// values, write back), so a damaged definition shows up wherever it bites.

// own
#include "structures/structurefile.h"
#include "structures/structurerows.h"
#include "structures/typeregistry.h"

// standard
#include <cstdint>
#include <string>

// Renames a clash a few times, then cancels (both paths of registration).
class FuzzPrompts : public StructurePrompts {
public:
    explicit FuzzPrompts(int pack) : m_pack(pack) {}
    int askPack() override { return m_pack; }
    bool askNewName(const std::string& existingName, std::string& newName) override
    {
        if (++m_questions > 3)
            return false;
        newName = existingName + "_";
        return true;
    }

private:
    int m_pack;
    int m_questions = 0;
};

inline void exerciseRegistry(TypeRegistry& registry, const uint8_t* data, size_t size)
{
    registry.resolveAndRelayoutAll();
    StructureRows rows = buildStructureRows(registry, 500);
    for (const StructureRow& row : rows.rows)
        row.value(data, static_cast<int64_t>(size), (size & 1) != 0);
    for (const auto& type : registry.userTypes())
        type->alignment();
    std::string written = writeSecondGenerationLibrary(registry);
    TypeRegistry again;
    FuzzPrompts prompts(1);
    readSecondGenerationLibrary(again, written, prompts);
    again.resolveAndRelayoutAll();
    if (!registry.userTypes().empty())
        registry.removeUserType(registry.userTypes().front().get());
    registry.resolveAndRelayoutAll();
}
