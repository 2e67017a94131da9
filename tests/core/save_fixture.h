#pragma once
// Shared by the saving tests: a temporary folder with a document file, the
// scripted message sink, backup settings put back after each test, and
// helpers that capture a document's state so a test can show that a failed
// save left it exactly as it was.

// own
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "resources/stringtable.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace savetest {

// Bytes that differ from their neighbours, so a shifted or repeated block shows.
inline std::vector<uint8_t> pattern(size_t count, uint8_t seed = 0)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((i * 131 + (i >> 8) * 7 + seed) & 0xFF);
    return bytes;
}

inline std::vector<uint8_t> documentBytes(HexEditModel& model)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(model.size()));
    if (!bytes.empty()) {
        EXPECT_TRUE(model.readRange(bytes.data(), model.size(), 0));
    }
    return bytes;
}

// What "the document is as it was" means: same bytes, same records in the
// same state, same modified mark, same source, same chain shape.
struct DocumentState {
    std::vector<uint8_t> bytes;
    std::vector<std::pair<int, bool>> records;  // kind, applied
    bool modified = false;
    std::string sourcePath;
    int64_t pieces = 0;

    static DocumentState of(HexEditModel& model)
    {
        DocumentState state;
        state.bytes = documentBytes(model);
        for (const auto& action : model.undoList())
            state.records.emplace_back(static_cast<int>(action->kind()), action->applied());
        state.modified = model.isModified();
        state.sourcePath = model.source().path();
        state.pieces = model.chain().pieceCount();
        return state;
    }
    bool operator==(const DocumentState&) const = default;
};

inline std::string messageText(int id) { return loadString(id); }

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_settings = globalSettings();
        globalSettings().generateBackup = 0;
        globalSettings().promptForBackup = 0;
    }
    void TearDown() override { globalSettings() = m_settings; }

    // Names in the folder, for spotting files a save left behind.
    std::set<std::string> folderNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Replaces the file at path by a new one (a new inode), as a program
    // that saves through its own temporary file does.
    void replaceBehindOurBack(const std::string& path, const std::vector<uint8_t>& bytes) const
    {
        const std::string fresh = dir.write("behind.tmp", bytes);
        std::filesystem::rename(fresh, path);
    }

    TempDir dir;
    ScriptedMessages messages;

private:
    GlobalSettings m_settings;
};

}  // namespace savetest
