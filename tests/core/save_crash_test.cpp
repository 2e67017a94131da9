// Crash safety of a save through a new file: a child process saves an edited
// 200 MB document and is killed with SIGKILL at a random moment. After every
// kill the target must hold either its complete old or its complete new
// contents, and whatever the kill left in the folder must not stop the next
// save (the next run saves into the same folder, with those files kept).
//
// Process control is test-only; the program itself never forks.

// own
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// system (test harness only)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// standard
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int64_t kSize = 200 * 1000 * 1000;
constexpr uint8_t kInserted = 0xA5;
// Fifty kills in all, in shards that ctest runs side by side.
constexpr int kShards = 5;
constexpr int kRunsPerShard = 10;

uint8_t patternByte(int64_t i) { return static_cast<uint8_t>((i * 131 + (i >> 8) * 7) & 0xFF); }

void writeOld(const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<char> block(1 << 20);
    for (int64_t at = 0; at < kSize; at += static_cast<int64_t>(block.size())) {
        const int64_t count = std::min<int64_t>(static_cast<int64_t>(block.size()), kSize - at);
        for (int64_t i = 0; i < count; ++i)
            block[static_cast<size_t>(i)] = static_cast<char>(patternByte(at + i));
        out.write(block.data(), count);
    }
}

enum class Contents { Old, New, Damaged };

// Old: the pattern; new: one byte inserted in front of it.
Contents classify(const std::string& path)
{
    std::error_code error;
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path, error));
    if (error || (size != kSize && size != kSize + 1))
        return Contents::Damaged;
    const int64_t shift = size - kSize;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    int64_t at = 0;
    while (at < size) {
        const int64_t count = std::min<int64_t>(static_cast<int64_t>(block.size()), size - at);
        if (!in.read(block.data(), count))
            return Contents::Damaged;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t offset = at + i;
            const uint8_t want = offset < shift ? kInserted : patternByte(offset - shift);
            if (static_cast<uint8_t>(block[static_cast<size_t>(i)]) != want)
                return Contents::Damaged;
        }
        at += count;
    }
    return shift == 0 ? Contents::Old : Contents::New;
}

// The child: open the document, make the one edit that turns old into new
// (or new back into old) and save it over itself. Never returns.
[[noreturn]] void saveInChild(const std::string& path)
{
    ScriptedMessages answers;
    globalSettings().generateBackup = 0;
    HexEditModel model;
    bool saved = model.openSource(path).ok();
    if (saved) {
        if (model.size() == kSize)
            model.addAction(EditKind::Insert, 0, {kInserted}, 0);
        else
            model.addDelete(0, 1);
        SaveOptions options;
        options.largeDocumentConfirmed = true;  // the large-document question
        saved = model.saveTo(path, options).ok();
    }
    ::_exit(saved ? 0 : 3);
}

// Runs one save in a child; kills it after delay (none when negative).
// Returns whether the child ran to a successful end.
bool runChild(const std::string& path, std::chrono::microseconds delay)
{
    const pid_t child = ::fork();
    if (child == 0)
        saveInChild(path);
    EXPECT_GT(child, 0);
    if (child <= 0)
        return false;
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Named Slow: each shard takes about twenty seconds on a small machine (--gtest_filter=-*Slow* skips them).
class SaveCrashSlow : public ::testing::TestWithParam<int> {};

TEST_P(SaveCrashSlow, KilledSaveLeavesTargetCompleteOldOrNew)
{
    TempDir dir;
    const std::string path = dir.file("doc.bin");
    writeOld(path);

    // One full save first: it must work, and it tells how long a save takes.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(runChild(path, std::chrono::microseconds(-1)));
    const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(classify(path), Contents::New);

    const uint32_t seed = std::random_device{}();
    std::printf("crash test shard %d seed %u, one save takes %lld ms\n", GetParam(), seed,
                static_cast<long long>(duration.count() / 1000));
    std::mt19937 random(seed);
    // Up to a little past the end, so that some kills land after the rename.
    std::uniform_int_distribution<int64_t> moment(0, duration.count() * 11 / 10);
    int completed = 0;
    std::set<std::string> leftovers;
    for (int run = 0; run < kRunsPerShard; ++run) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run));
        const Contents before = classify(path);
        ASSERT_NE(before, Contents::Damaged);
        if (runChild(path, std::chrono::microseconds(moment(random))))
            ++completed;
        const Contents after = classify(path);
        ASSERT_NE(after, Contents::Damaged) << "the target is neither the old nor the new document";
        // Files a kill left behind stay, emptied to spare the disk, so that
        // the next run saves next to them.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename() == "doc.bin")
                continue;
            EXPECT_EQ(entry.path().filename().string().rfind("hex", 0), 0u) << entry.path();
            std::filesystem::resize_file(entry.path(), 0);
            leftovers.insert(entry.path().filename().string());
        }
    }
    std::printf("crash test: %d of %d saves completed before the kill, %d files left behind by kills\n", completed,
                kRunsPerShard, static_cast<int>(leftovers.size()));

    // With all of that lying around, a save still succeeds.
    ASSERT_TRUE(runChild(path, std::chrono::microseconds(-1)));
    EXPECT_NE(classify(path), Contents::Damaged);
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveCrashSlow, ::testing::Range(0, kShards));
