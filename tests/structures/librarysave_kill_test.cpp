// Saving a structure library over an older one, killed with SIGKILL at drawn
// moments of its file calls and failed at each of them in turn: the library
// is afterwards the complete old or the complete new file, a failure says
// why, and only a killed save leaves its own temporary file beside it.

// own
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "tests/structures/structuretestsupport.h"
#include "tests/support/killpoints.h"
#include "tests/support/scriptedmessages.h"

// third party
#include <gtest/gtest.h>

// standard
#include <cerrno>
#include <string>

namespace {

struct LibraryUnderTest {
    killtest::ScratchDir dir;
    TypeRegistry registry;
    ScriptedMessages messages;
    killtest::WriteUnderTest write;

    LibraryUnderTest()
    {
        for (int i = 0; i < 40; ++i)
            addDefinition(registry, "Record" + std::to_string(i), 1 << (i % 4),
                          {{"int", "first"}, {"char", "middle"}, {"double", "last"}});
        write.folder = dir.path();
        write.target = "library.dkst2";
        // An older library of one definition.
        TypeRegistry older;
        addDefinition(older, "Older", 1, {{"short", "s"}});
        write.oldBytes = writeSecondGenerationLibrary(older);
        write.newBytes = writeSecondGenerationLibrary(registry);
        write.leftoverPrefix = ".library.dkst2-";
        write.write = [this] { return saveStructureFile(registry, write.targetPath(), true) == 1; };
        write.failureReported = [this] {
            const bool shown = !messages.shown().empty();
            messages.clear();
            return shown;
        };
    }
};

}  // namespace

TEST(LibrarySaveKill, KilledSaveLeavesTheOldOrTheNewLibrary)
{
    LibraryUnderTest test;
    killtest::expectKillsLeaveOldOrNew(test.write, 60, "LibrarySaveKill");
}

TEST(LibrarySaveKill, EveryFailedCallLeavesTheOldLibraryAndSaysWhy)
{
    LibraryUnderTest test;
    killtest::expectFaultsLeaveOld(test.write, ENOSPC);
}
