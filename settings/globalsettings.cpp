// own
#include "settings/globalsettings.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

// standard
#include <utility>

namespace {

// Every key that load() and save() touch lives in this one section.
const char* const kSection = profile::SEC_GLOBAL_CFG;

// The stored integers are 64-bit; the fields keep the low 32 bits.
int32_t readInt(const CProfileFile& profile, const char* key, int32_t defaultValue)
{
    // Going through uint32_t keeps exactly the low 32 bits, so a stored 4294967297 (2^32 + 1)
    // reads as 1.
    return static_cast<int32_t>(static_cast<uint32_t>(profile.GetInt(kSection, key, defaultValue)));
}

}  // namespace

void GlobalSettings::load(const CProfileFile& profile)
{
    // GetStruct writes nothing when the block is missing, misshapen or fails its checksum, so
    // hexConfig keeps the bytes it held before the call.
    profile.GetStruct(kSection, "HEXCONFIG", hexConfig.data(), hexConfig.size());

    isOffsetInHex = readInt(profile, "IsOffsetInHex", 1);
    isBigEndian = readInt(profile, "IsBigEndian", 0);

    // GetString gives an empty text for a missing key too, so a missing key and an empty value
    // both end up as "int".
    statusBarStruct = profile.GetString(kSection, "StatusBarStruct");
    if (statusBarStruct.empty())
        statusBarStruct = "int";

    isSigned = readInt(profile, "IsSigned", 1);
    showNoPageAtStart = readInt(profile, "ShowNoPageAtStart", 0);
    showInContextMenu = readInt(profile, "ShowinContextMenu", 0);
    generateBackup = readInt(profile, "GenerateBackup", 1);
    promptForBackup = readInt(profile, "PromptforBackup", 1);
    tabDbClickCloseWin = readInt(profile, "TabDbClickCloseWin", 0);
    highlightModify = readInt(profile, "HightLightModify", 1);
    lenAddrOffset = readInt(profile, "LEN_ADDROFFSET", 8);
    isBold = readInt(profile, "IsBold", 0);
    fontSize = readInt(profile, "FontSize", 16);
    language = readInt(profile, "Language", 0);
    reopenBookmarks = readInt(profile, "ReopenBookmarks", 1);
}

bool GlobalSettings::save(CProfileFile& profile) const
{
    // `ok &=` lets every later write run after a failed one; each call reloads and rewrites the
    // whole file, so a save is many small file replacements.
    bool ok = profile.SetStruct(kSection, "HEXCONFIG", hexConfig.data(), hexConfig.size());
    ok &= profile.SetInt(kSection, "IsOffsetInHex", isOffsetInHex);
    ok &= profile.SetInt(kSection, "IsBigEndian", isBigEndian);
    ok &= profile.SetString(kSection, "StatusBarStruct", statusBarStruct.empty() ? "int" : statusBarStruct);
    // These keys are written in this table's order after the three above, which is not the order
    // load() reads them in.
    const std::pair<const char*, int32_t> integers[] = {
        {"IsSigned", isSigned},
        {"ShowNoPageAtStart", showNoPageAtStart},
        {"ShowinContextMenu", showInContextMenu},
        {"GenerateBackup", generateBackup},
        {"PromptforBackup", promptForBackup},
        {"TabDbClickCloseWin", tabDbClickCloseWin},
        {"HightLightModify", highlightModify},
        {"LEN_ADDROFFSET", lenAddrOffset},
        {"IsBold", isBold},
        {"FontSize", fontSize},
        {"Language", language},
        {"ReopenBookmarks", reopenBookmarks},
    };
    for (const auto& [key, value] : integers)
        ok &= profile.SetInt(kSection, key, value);
    return ok;
}

GlobalSettings& globalSettings()
{
    // Created on the first call from the member defaults; later calls return the same record.
    static GlobalSettings settings;
    return settings;
}
