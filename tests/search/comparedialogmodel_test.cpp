// The compare dialog's checks before a comparison and the history it keeps.

// own
#include "resources/messageids.h"
#include "search/comparedialogmodel.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "settings/showmessage.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

namespace {

// One row of the check table: what each box holds and the refusal expected. A messageId of 0 means
// the pair is accepted, and then kind is not compared.
struct CheckCase {
    const char* name;
    const char* first;   // file names in the folder; "" stays empty, "-" a missing file
    const char* second;
    int messageId;
    int kind;
    // Selects which resolved path the refusal must carry as its argument; for 0 the argument must
    // be the empty string.
    int argumentFrom;  // 0: no argument, 1 or 2: that box's path
};

class CompareCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CompareCheckTest, RefusesTheFirstFailingBoxOrThePair)
{
    const CheckCase& c = GetParam();
    TempDir dir;
    // a.bin and b.bin both hold two bytes but differ in the second, so only the empty, missing and
    // same-path cases can be refused.
    dir.write("a.bin", std::vector<uint8_t>{1, 2});
    dir.write("b.bin", std::vector<uint8_t>{1, 3});
    dir.write("empty.bin", std::vector<uint8_t>{});
    // An empty name stays an empty path without touching the folder; "-" maps to missing.bin,
    // which is never written, so it names a file that cannot be opened.
    auto path = [&](const char* name) -> std::string {
        if (*name == 0)
            return "";
        return dir.file(std::string(name) == "-" ? "missing.bin" : name);
    };
    const std::string first = path(c.first);
    const std::string second = path(c.second);
    // check is static, so it needs no dialog state, only the two resolved path strings.
    const CompareRefusal refusal = CompareDialogModel::check(first, second);
    EXPECT_EQ(refusal.messageId, c.messageId);
    if (c.messageId != 0) {
        EXPECT_EQ(refusal.kind, c.kind);
    }
    EXPECT_EQ(refusal.argument, c.argumentFrom == 1 ? first : c.argumentFrom == 2 ? second : "");
}

// Eight cases. FirstMissingBeforeSecondEmpty expects the first box's missing file to be reported
// before the second box's emptiness. SameMissingPath expects a missing file to be reported, with
// the first path, before sameness. Only SamePath is an error; the rest are warnings.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareCheckTest,
    ::testing::Values(CheckCase{"Accepted", "a.bin", "b.bin", 0, 0, 0},
                      CheckCase{"FirstEmpty", "", "b.bin", msg::ChooseTwoFilesToCompare, MessageWarning, 0},
                      CheckCase{"SecondEmpty", "a.bin", "", msg::ChooseTwoFilesToCompare, MessageWarning, 0},
                      CheckCase{"FirstMissingBeforeSecondEmpty", "-", "", msg::CannotOpenCompareFile, MessageWarning, 1},
                      CheckCase{"SecondMissing", "a.bin", "-", msg::CannotOpenCompareFile, MessageWarning, 2},
                      CheckCase{"SecondOfSizeZero", "a.bin", "empty.bin", msg::CompareFileEmpty, MessageWarning, 2},
                      CheckCase{"SamePath", "a.bin", "a.bin", msg::CompareSameFiles, MessageError, 0},
                      CheckCase{"SameMissingPath", "-", "-", msg::CannotOpenCompareFile, MessageWarning, 1}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CompareDialogModel, TrimsBlanksAroundThePaths)
{
    // Spaces and tabs go at both ends, the inner space stays, and a string of blanks only becomes
    // empty.
    EXPECT_EQ(CompareDialogModel::trimmed("  /x/a b.bin \t"), "/x/a b.bin");
    EXPECT_EQ(CompareDialogModel::trimmed(" \t "), "");
}

TEST(CompareDialogModel, HistoryPutsBothPathsFirstWithoutDuplicatesAtMostTen)
{
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i)
        items.push_back("f" + std::to_string(i));
    // Trace: f3 and "new" go first, f3 leaves its old place, then f0 to f9 follow without f3. That
    // makes 11 entries, and the cut to ten drops f9.
    const std::vector<std::string> history = CompareDialogModel::updatedHistory("f3", "new", items);
    EXPECT_EQ(history, (std::vector<std::string>{"f3", "new", "f0", "f1", "f2", "f4", "f5", "f6", "f7", "f8"}));

    TempDir dir;
    CProfileFile store(dir.file("global.ini"));
    // Entries are stored as File_0, File_1 and so on, in list order, so File_9 holds the tenth
    // entry, f8, and loading gives the same list back.
    CompareDialogModel::saveHistory(&store, history);
    EXPECT_EQ(store.GetString(profile::SEC_DLGCOMPARE_CFG, "File_0"), "f3");
    EXPECT_EQ(store.GetString(profile::SEC_DLGCOMPARE_CFG, "File_9"), "f8");
    EXPECT_EQ(CompareDialogModel::loadHistory(&store), history);
}

TEST(CompareDialogModel, LoadingStopsAtTheFirstEmptyValue)
{
    TempDir dir;
    CProfileFile store(dir.file("global.ini"));
    store.SetString(profile::SEC_DLGCOMPARE_CFG, "File_0", "a");
    store.SetString(profile::SEC_DLGCOMPARE_CFG, "File_1", "b");
    // File_2 is never set, so loading stops after "b" and never reaches the "d" in File_3.
    store.SetString(profile::SEC_DLGCOMPARE_CFG, "File_3", "d");
    EXPECT_EQ(CompareDialogModel::loadHistory(&store), (std::vector<std::string>{"a", "b"}));
    // With no store, loading returns an empty list.
    EXPECT_TRUE(CompareDialogModel::loadHistory(nullptr).empty());
}

}  // namespace
