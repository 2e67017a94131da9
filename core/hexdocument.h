#pragma once
// HexDocument: one open document, apart from any window that shows it. It
// owns the document's HexEditModel — the source, opened once, the piece
// chain, the change history, the revision and saving — and knows which file
// it shows by the file's identity (device and inode), so that a second path
// to the same file, a link to it or a hand-over of it finds this document
// instead of opening another.
//
// Shared: the program's document object and each view hold it (shared_ptr);
// it goes with the last of them. Threads: the model's own thread only.

// own
#include "core/hexeditmodel.h"
#include "settings/modelresult.h"

// standard
#include <cstdint>
#include <optional>
#include <string>

struct DiskGeometry;
struct DiskTarget;

// Which file a path leads to: the same pair is the same file, whatever the
// spelling of the path or the links on the way.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity& other) const = default;
};

// The identity of the file path names (links followed); none when the path
// cannot be looked at.
std::optional<FileIdentity> identityOf(const std::string& path);

class HexDocument {
public:
    HexDocument() = default;
    HexDocument(const HexDocument&) = delete;
    HexDocument& operator=(const HexDocument&) = delete;

    HexEditModel& model() { return m_model; }
    const HexEditModel& model() const { return m_model; }

    // Opens path as the document's source (with disk and geometry: the first
    // sector of that drive or disk): one open of the file. On failure the
    // document is unchanged and the result holds the system's reason.
    ModelResult open(const std::string& path, const DiskTarget* disk = nullptr,
                     const DiskGeometry* geometry = nullptr);

    // The identity of the file the document reads now (after a save through
    // a new file, the new one); none for an untitled document. One fstat.
    std::optional<FileIdentity> identity();
    // Whether path leads to the file this document shows.
    bool shows(const std::string& path);

private:
    HexEditModel m_model;
};
