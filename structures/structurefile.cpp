// The dispatcher by extension, the default library, and whole-file I/O.

// own
#include "structures/structurefile.h"
#include "structures/headerimport.h"
#include "structures/typeregistry.h"
#include "frame/showmessage.h"
#include "platform/file.h"
#include "platform/filesystem.h"

// standard
#include <cstdio>
#include <new>
#include <random>

namespace detail {

bool readWholeFile(const std::string& path, std::string& content)
{
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    if (!file.valid())
        return false;
    try {
        content.clear();
        char block[65536];
        for (int64_t offset = 0;;) {
            int64_t count = file.read(offset, block, sizeof block);
            if (count < 0)
                return false;
            if (count == 0)
                return true;
            content.append(block, static_cast<size_t>(count));
            offset += count;
        }
    } catch (const std::bad_alloc&) {
        content.clear();
        return false;
    }
}

}  // namespace detail

std::string libraryExtension(const std::string& path)
{
    size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}


namespace {

// Replaces path with data through a temporary file beside it, so a failed
// write leaves the old library whole. The temporary file is created as an
// ordinary new file (permissions from the umask), not a private one.
bool writeReplacing(const std::string& path, const std::string& data)
{
    std::random_device random;
    std::string tempPath;
    platform::FileHandle temp;
    for (int attempt = 0; attempt < 16 && !temp.valid(); ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".~%08x", static_cast<unsigned>(random()));
        tempPath = path + suffix;
        temp = platform::FileHandle::open(tempPath, platform::Access::ReadWrite, platform::Disposition::CreateNew);
    }
    if (!temp.valid())
        return false;
    bool written = temp.write(0, data.data(), static_cast<int64_t>(data.size())) == static_cast<int64_t>(data.size())
        && temp.flush();
    temp.close();
    if (written)
        written = platform::renameFile(tempPath, path);
    if (!written)
        platform::removeFile(tempPath);
    return written;
}

int readLibrary(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts,
                bool firstGeneration)
{
    std::string data;
    if (!detail::readWholeFile(path, data)) {
        if (reportErrors)
            ShowMessage(61527, MessageError);
        return 0;
    }
    return firstGeneration ? readFirstGenerationLibrary(registry, data, prompts)
                           : readSecondGenerationLibrary(registry, data, prompts);
}

}  // namespace

int loadStructureFile(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts)
{
    const std::string extension = libraryExtension(path);
    int result = -1;
    if (extension == "dkst")
        result = readLibrary(registry, path, reportErrors, prompts, true);
    else if (extension == "dkst2")
        result = readLibrary(registry, path, reportErrors, prompts, false);
    else if (extension == "c" || extension == "cpp" || extension == "h")
        result = importHeader(registry, path, reportErrors, prompts);
    else
        return -1;
    registry.resolveAndRelayoutAll();
    return result;
}

int saveStructureFile(const TypeRegistry& registry, const std::string& path, bool reportErrors)
{
    const std::string extension = libraryExtension(path);
    if (extension == "dkst" || extension == "c" || extension == "cpp" || extension == "h")
        return 0;
    if (extension != "dkst2")
        return -1;
    std::string data;
    try {
        data = writeSecondGenerationLibrary(registry);
    } catch (const std::bad_alloc&) {
        data.clear();
        if (reportErrors)
            ShowMessage(61528, MessageError);
        return 0;
    }
    if (!writeReplacing(path, data)) {
        if (reportErrors)
            ShowMessage(61528, MessageError);
        return 0;
    }
    return 1;
}

std::string defaultLibraryPath()
{
    return platform::joinPath(platform::joinPath(platform::dataFolder(), "struct"), "default.dkst2");
}

std::string firstGenerationLibraryPath()
{
    return platform::joinPath(platform::joinPath(platform::dataFolder(), "struct"), "default.dkst");
}

void loadDefaultLibrary(TypeRegistry& registry, StructurePrompts& prompts)
{
    const std::string oldLibrary = firstGenerationLibraryPath();
    if (loadStructureFile(registry, oldLibrary, false, prompts) == 1)
        platform::removeFile(oldLibrary);
    loadStructureFile(registry, defaultLibraryPath(), false, prompts);
}

int saveDefaultLibrary(const TypeRegistry& registry)
{
    const std::string path = defaultLibraryPath();
    platform::makeDirectories(platform::folderOf(path));
    return saveStructureFile(registry, path, false);
}
