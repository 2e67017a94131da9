// Saving with failures injected: every open, read, write, flush and rename a
// save makes is made to fail in turn, and after each the target must hold its
// old contents (or, when the save still succeeded, the complete new ones), an
// older backup must be intact, nothing may be left in the folder, and a
// failed save must leave the document exactly as it was.

// own
#include "operations/operationtable.h"
#include "platform/faultinjection.h"
#include "resources/messageids.h"
#include "tests/core/save_fixture.h"

// standard
#include <cerrno>
#include <map>
#include <memory>

using namespace savetest;
namespace faults = platform::faults;

namespace {

enum class Route { ThroughNewFile, InPlace, UntitledOverExisting, Selection };

struct FaultCase {
    const char* name;
    Route route;
    bool backups;
};

constexpr int64_t kMiB = 1048576;

// One save set up in its own folder: a 3 MiB target (several blocks, so
// failures land between blocks too) and a document edited for the route.
struct Attempt {
    TempDir dir;
    std::string target;
    std::vector<uint8_t> oldTarget;
    std::vector<uint8_t> oldBackup{0x42, 0x43};
    HexEditModel model;
    std::vector<uint8_t> expected;  // the target after a successful save
    DocumentState before;
    Route route;

    explicit Attempt(Route how) : route(how)
    {
        oldTarget = pattern(static_cast<size_t>(3 * kMiB));
        target = dir.write("doc.bin", oldTarget);
        dir.write("doc.bin.bak", oldBackup);
        switch (route) {
        case Route::ThroughNewFile:
            EXPECT_TRUE(model.openSource(target));
            model.addAction(EditKind::Insert, 0, {1, 2, 3}, 0);
            model.addAction(EditKind::Overwrite, 2 * kMiB, {4, 5}, 2);
            break;
        case Route::InPlace: {
            EXPECT_TRUE(model.openSource(target));
            model.addAction(EditKind::Overwrite, 10, {1}, 1);
            model.addAction(EditKind::Overwrite, kMiB + 5, {2, 3, 4}, 3);
            static const OperationTable table;
            const uint8_t operand[8] = {0x5A};
            model.selectRange(100, 30000);
            model.applyOperation(table.find(msg::OperationXor, msg::TypeUnsignedByte), operand, false, true);
            model.addAction(EditKind::Overwrite, 150, {9, 9}, 2);  // over the operated range
            model.addAction(EditKind::Overwrite, 5 * kMiB / 2, {7}, 1);
            break;
        }
        case Route::UntitledOverExisting:
            model.addAction(EditKind::Append, 0, pattern(static_cast<size_t>(3 * kMiB / 2), 9), 0);
            break;
        case Route::Selection:
            EXPECT_TRUE(model.openSource(target));
            model.addAction(EditKind::Insert, 0, {1, 2, 3}, 0);
            model.selectRange(0, 5 * kMiB / 2);
            break;
        }
        expected = documentBytes(model);
        if (route == Route::Selection)
            expected.resize(static_cast<size_t>(5 * kMiB / 2 + 1));
        before = DocumentState::of(model);
    }

    // Shown as the program shows a failed save's reason.
    bool save() { return showResult(route == Route::Selection ? model.saveSelection(target) : model.saveTo(target)); }

    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            found.insert(entry.path().filename().string());
        return found;
    }
};

class SaveFaults : public SaveTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        globalSettings().generateBackup = GetParam().backups ? 1 : 0;
    }

    // Checks the state after one save with the nth call of kind failing.
    void check(faults::Call kind, int n, bool saved, Attempt& attempt, const ScriptedMessages& shown)
    {
        const bool backupMade = GetParam().backups && GetParam().route != Route::UntitledOverExisting
            && GetParam().route != Route::Selection;
        EXPECT_EQ(attempt.names(), (std::set<std::string>{"doc.bin", "doc.bin.bak"}));
        const std::vector<uint8_t> backup = TempDir::read(attempt.dir.file("doc.bin.bak"));
        EXPECT_TRUE(backup == attempt.oldBackup || (backupMade && backup == attempt.oldTarget));
        const std::vector<uint8_t> now = TempDir::read(attempt.target);
        if (!saved) {
            EXPECT_TRUE(now == attempt.oldTarget) << "target changed by a failed save";
            EXPECT_TRUE(DocumentState::of(attempt.model) == attempt.before) << "document changed by a failed save";
            ASSERT_FALSE(shown.shown().empty());
            EXPECT_EQ(shown.shown().back().title, "Error");
            return;
        }
        // A read that failed after the point of no return only touched the view cache.
        EXPECT_TRUE(now == attempt.expected) << "target is neither old nor new";
        attempt.model.markCacheStale();
        attempt.model.refreshCache();
        if (GetParam().route == Route::Selection) {
            EXPECT_TRUE(DocumentState::of(attempt.model) == attempt.before);
        } else {
            EXPECT_FALSE(attempt.model.isModified());
            EXPECT_TRUE(documentBytes(attempt.model) == attempt.expected);
        }
        // Only a failure the save can do without may leave it successful.
        EXPECT_TRUE(kind == faults::Call::Read || kind == faults::Call::FlushDirectory)
            << "succeeded although call " << n << " failed";
    }
};

TEST_P(SaveFaults, EveryFailingCallLeavesTargetAndDocumentIntact)
{
    // A run without failures tells how many calls of each kind the save makes.
    std::map<faults::Call, int> counts;
    {
        Attempt attempt(GetParam().route);
        ScriptedMessages shown;
        faults::Scope counting;
        ASSERT_TRUE(attempt.save());
        for (faults::Call kind : {faults::Call::Open, faults::Call::Read, faults::Call::Write, faults::Call::Flush,
                                  faults::Call::Rename, faults::Call::FlushDirectory})
            counts[kind] = faults::callCount(kind);
        EXPECT_TRUE(shown.shown().empty());
    }
    EXPECT_GT(counts[faults::Call::Write], 0);
    EXPECT_GT(counts[faults::Call::Flush], 0);

    for (const auto& [kind, count] : counts) {
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(kind)) + ", failing call " + std::to_string(n)
                         + " of " + std::to_string(count));
            Attempt attempt(GetParam().route);
            ScriptedMessages shown;
            bool saved = false;
            {
                faults::Scope failing(kind, n, kind == faults::Call::Write ? ENOSPC : EIO);
                saved = attempt.save();
                EXPECT_TRUE(faults::fired());
            }
            check(kind, n, saved, attempt, shown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, SaveFaults,
                         ::testing::Values(FaultCase{"ThroughNewFileWithBackup", Route::ThroughNewFile, true},
                                           FaultCase{"ThroughNewFile", Route::ThroughNewFile, false},
                                           FaultCase{"InPlaceWithBackup", Route::InPlace, true},
                                           FaultCase{"InPlace", Route::InPlace, false},
                                           FaultCase{"UntitledOverExisting", Route::UntitledOverExisting, false},
                                           FaultCase{"Selection", Route::Selection, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
