// own
#include "structures/headerimportoptions.h"
#include "settings/profilefile.h"

namespace {

// The profile section in which load and save keep the import dialog's choices.
const char* const kSection = "SEC_DlgHeaderImport_CFG";

struct TargetInfo {
    const char* keyword;
    const char* name;
    const char* triple;  // empty: the compiler's own (this platform)
    bool foreignLinux;   // needs this platform's Linux headers given explicitly
};

// The table is indexed by ImportTarget's value, so its order must match Host through BigEndian and
// ImportTargetCount.
const TargetInfo kTargets[ImportTargetCount] = {
    {"host", "x86-64 Linux", "", false},
    {"linux32", "x86 32-bit Linux", "i386-pc-linux-gnu", true},
    {"win64", "x64 Windows", "x86_64-pc-windows-msvc", true},
    {"win32", "x86 32-bit Windows", "i386-pc-windows-msvc", true},
    {"be32", "PowerPC big-endian Linux", "powerpc-linux-gnu", true},
};

const TargetInfo& info(ImportTarget target)
{
    const int index = static_cast<int>(target);
    // An index out of range falls back to the host entry; a value of 7 gives "x86-64 Linux".
    return kTargets[index >= 0 && index < ImportTargetCount ? index : 0];
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // Only blanks and tabs are trimmed: "  a b\t" gives "a b", and an all-blank text gives an
    // empty string.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isCppPath(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Only the text after the last dot counts, lowercased, so "x.tar.HPP" gives "hpp" and is read
    // as C++.
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == "cpp" || extension == "hpp" || extension == "cc" || extension == "cxx";
}

}  // namespace

std::string importTargetName(ImportTarget target) { return info(target).name; }

std::string importTargetKeyword(ImportTarget target) { return info(target).keyword; }

bool parseImportTarget(const std::string& keyword, ImportTarget& target)
{
    for (int i = 0; i < ImportTargetCount; ++i) {
        if (keyword == kTargets[i].keyword) {
            target = static_cast<ImportTarget>(i);
            return true;
        }
    }
    return false;
}

std::vector<std::string> compilerArguments(const HeaderImportOptions& options, const std::string& path)
{
    const bool cpp = isCppPath(path);
    // Every error is counted (the report lists the first ones).
    std::vector<std::string> arguments{"-x", cpp ? "c++" : "c", cpp ? "-std=gnu++17" : "-std=gnu17", "-ferror-limit=0"};
    const TargetInfo& target = info(options.target);
    // An empty triple means the host: no -target is passed, and the compiler uses its default.
    if (*target.triple != '\0')
        arguments.insert(arguments.end(), {"-target", target.triple});
    // Another target's driver does not look in this platform's multiarch
    // folder; the system headers there serve every target (they test the
    // target's own macros).
    if (target.foreignLinux)
        arguments.insert(arguments.end(), {"-isystem", "/usr/include/x86_64-linux-gnu", "-isystem", "/usr/include"});
    // A pack of 0 passes no packing flag and leaves alignment to the compiler.
    if (options.pack > 0)
        arguments.push_back("-fpack-struct=" + std::to_string(options.pack));
    for (const std::string& folder : options.includeFolders)
        arguments.push_back("-I" + folder);
    for (const std::string& define : options.defines)
        arguments.push_back("-D" + define);
    return arguments;
}

std::string joinList(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ";") + item;
    return text;
}

std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    // The loop runs while start is at most the size, so the part after the last ";" is read too.
    // "a; ;b" gives "a" and "b", and an empty text gives no items.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        std::string item = trimmed(text.substr(start, end - start));
        if (!item.empty())
            items.push_back(item);
        start = end + 1;
    }
    return items;
}

void HeaderImportOptions::load(CProfileFile& profile)
{
    const int64_t stored = profile.GetInt(kSection, "Target", 0);
    // A stored target outside the table falls back to Host. A pack other than 1, 2, 4, 8 or 16
    // becomes 0, the compiler's own alignment.
    target = stored >= 0 && stored < ImportTargetCount ? static_cast<ImportTarget>(stored) : ImportTarget::Host;
    const int64_t storedPack = profile.GetInt(kSection, "Pack", 0);
    pack = storedPack == 1 || storedPack == 2 || storedPack == 4 || storedPack == 8 || storedPack == 16
        ? static_cast<int>(storedPack) : 0;
    includeFolders = splitList(profile.GetString(kSection, "IncludeFolders"));
    defines = splitList(profile.GetString(kSection, "Defines"));
}

void HeaderImportOptions::save(CProfileFile& profile) const
{
    profile.SetInt(kSection, "Target", static_cast<int>(target));
    profile.SetInt(kSection, "Pack", pack);
    profile.SetString(kSection, "IncludeFolders", joinList(includeFolders));
    profile.SetString(kSection, "Defines", joinList(defines));
}
