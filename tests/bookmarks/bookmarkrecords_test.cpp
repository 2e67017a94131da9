// own
#include "bookmarks/bookmarkrecords.h"

// third party
#include <gtest/gtest.h>

// standard
#include <random>
#include <string>
#include <vector>

using namespace bookmarkfile;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<Bookmark> read(const std::string& image)
{
    // An exact-size copy, so a read past the end is a read past the buffer.
    std::vector<uint8_t> data = bytesOf(image);
    std::vector<Bookmark> result;
    readRecords(data.data(), data.size(), result);
    return result;
}

TEST(BookmarkRecord, EmptyDescriptionTakesThirtySevenBytes)
{
    std::string record;
    appendRecord(record, Bookmark{"", 0x0102030405060708, -2});
    const std::string expected = std::string(1, '\0') + "\x08\x07\x06\x05\x04\x03\x02\x01"
        + "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF" + std::string(20, '\0');
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.size(), 37u);
}

TEST(BookmarkRecord, DescriptionIsStoredInTheCodePage)
{
    std::string record;
    appendRecord(record, Bookmark{"书签 A", 16, 16});
    // GBK: 书 CA E9, 签 C7 A9.
    EXPECT_EQ(record.substr(0, 7), std::string("\xCA\xE9\xC7\xA9 A\0", 7));
    EXPECT_EQ(record.size(), 6u + kRecordOverhead);
    EXPECT_EQ(read(record), (std::vector<Bookmark>{{"书签 A", 16, 16}}));
}

TEST(BookmarkRecord, CutAtEveryLengthKeepsTheRecordsThatFit)
{
    const std::vector<Bookmark> bookmarks = {{"first", 1, 2}, {"", 3, 4}, {"third one", -1, 0x7FFFFFFFFFFFFFFF}};
    std::string image;
    std::vector<size_t> numbersEnd;  // where each record's 16 number bytes end
    for (const Bookmark& bookmark : bookmarks) {
        numbersEnd.push_back(image.size() + bookmark.description.size() + 1 + 16);
        appendRecord(image, bookmark);
    }
    for (size_t cut = 0; cut <= image.size(); ++cut) {
        size_t fitting = 0;
        while (fitting < numbersEnd.size() && numbersEnd[fitting] <= cut)
            ++fitting;
        std::vector<Bookmark> expected(bookmarks.begin(), bookmarks.begin() + static_cast<std::ptrdiff_t>(fitting));
        EXPECT_EQ(read(image.substr(0, cut)), expected) << "cut at " << cut;
    }
}

TEST(BookmarkRecord, GarbageIsReadSafely)
{
    const uint64_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> data(random() % 200);
        for (uint8_t& b : data)
            b = (random() % 3 == 0) ? 0 : static_cast<uint8_t>(random());
        std::vector<Bookmark> records;
        readRecords(data.data(), data.size(), records);
        std::vector<std::unique_ptr<BookmarkSet>> sets;
        readRecentList(data.data(), data.size(), sets);
        // Every record read needs at least its zero byte and 16 number bytes.
        EXPECT_LE(records.size() * 17, data.size());
    }
}

// A damaged area keeps the records before the damage and says it was damaged;
// a whole one says it was whole.
TEST(BookmarkRecord, DamageIsReportedAndEverythingBeforeItKept)
{
    std::string good;
    appendRecord(good, {"one", 1, 1});
    appendRecord(good, {"two", 2, 2});
    const std::vector<Bookmark> both = {{"one", 1, 1}, {"two", 2, 2}};
    // A description longer than any written, with its zero byte and numbers after it.
    const std::string absurd = std::string(kMaxDescriptionBytes + 1, 'x') + std::string(37, '\0');
    struct Case {
        const char* name;
        std::string image;
        std::vector<Bookmark> kept;
        bool whole;
    } cases[] = {
        {"whole", good, both, true},
        {"last record cut in its numbers", good.substr(0, good.size() - 25), {both[0]}, false},
        {"last record cut in its reserved bytes", good.substr(0, good.size() - 1), both, false},
        {"absurd description", good + absurd + good, both, false},
        {"no zero byte to the end", good + "\xFF\xFF", both, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data = bytesOf(c.image);
        std::vector<Bookmark> records;
        EXPECT_EQ(readRecords(data.data(), data.size(), records), c.whole) << c.name;
        EXPECT_EQ(records, c.kept) << c.name;
    }
}

TEST(BookmarkRecord, OverlongDescriptionIsCutWhenWrittenSoItReadsBack)
{
    std::string record;
    appendRecord(record, {std::string(kMaxDescriptionBytes + 10, 'd'), 5, 6});
    EXPECT_EQ(record.size(), kMaxDescriptionBytes + kRecordOverhead);
    EXPECT_EQ(read(record), (std::vector<Bookmark>{{std::string(kMaxDescriptionBytes, 'd'), 5, 6}}));
}

std::string recentImage(const std::vector<std::pair<std::string, std::vector<Bookmark>>>& content)
{
    std::vector<std::unique_ptr<BookmarkSet>> sets;
    for (const auto& [name, bookmarks] : content) {
        sets.push_back(std::make_unique<BookmarkSet>(name));
        for (const Bookmark& bookmark : bookmarks)
            sets.back()->add(bookmark);
    }
    return recentListImage(sets);
}

std::vector<std::pair<std::string, std::vector<Bookmark>>> readRecent(const std::string& image)
{
    std::vector<uint8_t> data = bytesOf(image);
    std::vector<std::unique_ptr<BookmarkSet>> sets;
    readRecentList(data.data(), data.size(), sets);
    std::vector<std::pair<std::string, std::vector<Bookmark>>> result;
    for (const auto& set : sets) {
        result.emplace_back(set->name(), std::vector<Bookmark>());
        for (const auto& bookmark : set->bookmarks())
            result.back().second.push_back(*bookmark);
    }
    return result;
}

TEST(RecentListImage, LayoutAndRoundTrip)
{
    const std::vector<std::pair<std::string, std::vector<Bookmark>>> content = {
        {"/data/a.bin", {{"x", 1, 2}}},
        {"/数据/b.bin", {{"", 0, 1}, {"第二", 5, 6}}}};
    std::string image = recentImage(content);
    // Name, its zero byte, the byte count of the records (38) little-endian.
    EXPECT_EQ(image.substr(0, 16), std::string("/data/a.bin\0\x26\0\0\0", 16));
    EXPECT_EQ(image.size(), 12 + 4 + 38 + (11 + 1) + 4 + 37 + (4 + 37));  // GBK: 数据 is 4 bytes
    EXPECT_EQ(readRecent(image), content);
}

TEST(RecentListImage, CountPastTheEndKeepsWhatFitsAndStops)
{
    std::string image = recentImage({{"one", {{"a", 1, 1}, {"b", 2, 2}}}});
    image[4] = '\x7F';  // the count now claims far more than the file holds
    image += recentImage({{"two", {}}});
    // The second set's bytes are read as the first one's third record, which
    // does not fit; reading stops at the end of the data.
    auto sets = readRecent(image);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].second, (std::vector<Bookmark>{{"a", 1, 1}, {"b", 2, 2}}));
}

TEST(RecentListImage, ShortCountEndsTheSetsAreaEarlyAndTheNextSetFollows)
{
    std::string first = recentImage({{"one", {{"a", 1, 1}, {"b", 2, 2}}}});
    // Claim only the first record plus 10 bytes of the second: the second
    // record does not fit its area and is dropped with the area's rest.
    first[4] = static_cast<char>(38 + 10);
    first.resize(4 + 4 + 38 + 10);
    std::string image = first + recentImage({{"two", {{"c", 3, 3}}}});
    auto sets = readRecent(image);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].second, (std::vector<Bookmark>{{"a", 1, 1}}));
    EXPECT_EQ(sets[1], (std::pair<std::string, std::vector<Bookmark>>{"two", {{"c", 3, 3}}}));
}

TEST(RecentListImage, NameWithoutZeroOrCountStops)
{
    EXPECT_TRUE(readRecent("no zero byte").empty());
    EXPECT_TRUE(readRecent(std::string("name\0\x01\x00", 7)).empty());
    EXPECT_EQ(readRecent(std::string("name\0\0\0\0\0", 9)).size(), 1u);
}

}  // namespace
