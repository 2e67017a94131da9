// Structure library files and what their paths name: empty libraries of both
// generations, a link to the library, a FIFO where a library should be.

// own
#include "platform/file.h"
#include "platform/filesystem.h"
#include "resources/stringtable.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"
#include "tests/support/fifoguard.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <filesystem>
#include <string>

// An empty file of either generation is a library without definitions: read
// (1), nothing added, nothing reported.
TEST(LibraryPaths, EmptyLibrariesOfBothGenerationsReadAlike)
{
    TempDir dir;
    ScriptedMessages messages;
    for (const char* name : {"empty.dkst", "empty.dkst2"}) {
        TypeRegistry registry;
        EXPECT_EQ(loadStructureFile(registry, dir.write(name, std::string()), true), 1) << name;
        EXPECT_TRUE(registry.userTypes().empty()) << name;
    }
    EXPECT_TRUE(messages.texts().empty());

    // The writer makes such a file from an empty registry, and it reads back.
    TypeRegistry none;
    ASSERT_EQ(saveStructureFile(none, dir.file("none.dkst2"), true), 1);
    EXPECT_EQ(std::filesystem::file_size(dir.file("none.dkst2")), 0u);
    EXPECT_EQ(loadStructureFile(none, dir.file("none.dkst2"), true), 1);
}

TEST(LibraryPaths, SavingThroughALinkReplacesTheFileItNames)
{
    TempDir dir;
    TypeRegistry registry;
    addDefinition(registry, "A", 1, {{"int", "a"}});
    dir.write("real.dkst2", std::string());
    std::filesystem::create_symlink("real.dkst2", dir.file("link.dkst2"));
    ASSERT_EQ(saveStructureFile(registry, dir.file("link.dkst2"), true), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dkst2")));
    TypeRegistry loaded;
    EXPECT_EQ(loadStructureFile(loaded, dir.file("real.dkst2"), false), 1);
    EXPECT_EQ(loaded.userTypes().size(), 1u);
}

// A FIFO is neither read (it would wait for a writer) nor replaced.
TEST(LibraryPaths, AFifoIsNeitherReadNorReplaced)
{
    TempDir dir;
    FifoGuard fifo(dir.file("lib.dkst2"));
    ASSERT_TRUE(fifo.made());
    ScriptedMessages messages;
    TypeRegistry registry;
    addDefinition(registry, "A", 1, {{"int", "a"}});
    EXPECT_EQ(loadStructureFile(registry, fifo.path(), true), 0);
    EXPECT_EQ(saveStructureFile(registry, fifo.path(), true), 0);
    EXPECT_EQ(platform::lastError(), platform::ErrorIsFifo);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{loadString(msg::CannotOpenStructureFile),
                                        formatStringId(msg::CannotWriteTarget, fifo.path().c_str(),
                                                       loadString(msg::IsFifo).c_str())}));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_FALSE(fifo.fired());
    EXPECT_EQ(registry.userTypes().size(), 1u);
}
