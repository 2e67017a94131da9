// The dispatcher by extension, the default library, and whole-file I/O.

// own
#include "structures/structurefile.h"
#include "structures/headerimport.h"
#include "structures/typeregistry.h"
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"
#include "resources/messageids.h"

// standard
#include <new>

namespace detail {

// Reads the file in 64 KiB blocks at explicit offsets until a read returns 0, which means end of
// file and the only success. For example, a 100000-byte file is read as 65536 bytes, then 34464
// bytes, then 0, and the result is true. A negative count returns false, and content keeps the
// blocks already appended.
bool readWholeFile(const std::string& path, std::string& content)
{
    // If the file cannot be opened, the function returns false before content is touched.
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    if (!file.valid())
        return false;
    try {
        // Cleared first so that a reused string does not keep earlier bytes in front of this
        // file's bytes.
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
        // Running out of memory while content grows leaves it empty rather than holding a partial
        // file.
        content.clear();
        return false;
    }
}

}  // namespace detail

// Only the ASCII letters A to Z are lowered. For example, "Types.DKST2" gives "dkst2" and "README"
// gives "readme". "/x.y/file" gives "y/file", because the last dot can be in a folder name.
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

// Returns 0 when the file cannot be read, 1 for an empty file, and otherwise whatever the chosen
// reader returns. Only the second-generation reader gets report.
int readLibrary(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts,
                bool firstGeneration, HeaderImportReport* report)
{
    std::string data;
    if (!detail::readWholeFile(path, data)) {
        if (reportErrors)
            ShowMessage(msg::CannotOpenStructureFile, MessageError);
        return 0;
    }
    // An empty library holds no definitions, whatever its generation (the
    // writer makes one from an empty registry): read, nothing added.
    if (data.empty())
        return 1;
    return firstGeneration ? readFirstGenerationLibrary(registry, data, prompts)
                           : readSecondGenerationLibrary(registry, data, prompts, report);
}

}  // namespace

// An unknown extension returns -1 before anything is read or relaid out, so the registry is
// untouched.
int loadStructureFile(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts,
                      HeaderImportReport* headerReport)
{
    const std::string extension = libraryExtension(path);
    int result = -1;
    if (extension == "dkst")
        result = readLibrary(registry, path, reportErrors, prompts, true, headerReport);
    else if (extension == "dkst2")
        result = readLibrary(registry, path, reportErrors, prompts, false, headerReport);
    else if (extension == "c" || extension == "cpp" || extension == "h")
        result = importHeader(registry, path, reportErrors, prompts, headerReport);
    else
        return -1;
    // Runs after every known extension, after a failed read as well as a successful one. The
    // readers and the import do no resolution of their own.
    registry.resolveAndRelayoutAll();
    return result;
}

// The formats that can only be read give 0 before anything is built or written. "dkst2" is the
// only extension that gets written.
int saveStructureFile(const TypeRegistry& registry, const std::string& path, bool reportErrors)
{
    const std::string extension = libraryExtension(path);
    if (extension == "dkst" || extension == "c" || extension == "cpp" || extension == "h")
        return 0;
    if (extension != "dkst2")
        return -1;
    std::string data;
    try {
        // The whole library is built in memory first. If memory runs out, 0 is returned and the
        // old file is not touched.
        data = writeSecondGenerationLibrary(registry);
    } catch (const std::bad_alloc&) {
        data.clear();
        if (reportErrors)
            ShowMessage(msg::CannotCreateStructureFile, MessageError);
        return 0;
    }
    // Through a new file renamed over the old one, so a failed write leaves
    // the old library whole; a link is followed, a FIFO or device refused.
    if (!platform::replaceFileContents(path, data)) {
        // Saved before any message is shown and restored afterwards, so the caller still sees the
        // replace failure's error.
        const int error = platform::lastError();
        // When reportRefusedTarget handles the error with its own message, the generic message is
        // not shown as well.
        if (reportErrors && !reportRefusedTarget(path, error))
            ShowMessage(msg::CannotCreateStructureFile, MessageError);
        platform::setLastError(error);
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

// The first-generation library is deleted only when its load returned 1, so an unreadable one
// stays for a later start. Both loads run without messages and into the same registry, the old
// library first.
void loadDefaultLibrary(TypeRegistry& registry, StructurePrompts& prompts, HeaderImportReport* report)
{
    const std::string oldLibrary = firstGenerationLibraryPath();
    if (loadStructureFile(registry, oldLibrary, false, prompts) == 1)
        platform::removeFile(oldLibrary);
    HeaderImportReport read;
    const std::string path = defaultLibraryPath();
    loadStructureFile(registry, path, false, prompts, &read);
    // A clean read returns here and leaves report as the caller passed it.
    if (!read.stoppedEarly())
        return;
    // The definitions after the damage would be lost at exit: the file stays
    // as it was under another name.
    const std::string copy = path + ".damaged";
    // keptCopy is set only when the copy succeeded, so report names a copy only if one exists.
    if (platform::copyFile(path, copy, false))
        read.keptCopy = copy;
    if (report != nullptr)
        *report = std::move(read);
}

int saveDefaultLibrary(const TypeRegistry& registry)
{
    const std::string path = defaultLibraryPath();
    // Creates the folder before saving, so the first save in a fresh data folder can succeed. A
    // failure here is not checked; it surfaces as the save's result.
    platform::makeDirectories(platform::folderOf(path));
    return saveStructureFile(registry, path, false);
}
