// Randomized differential test: long random sequences of typing (both
// columns, both modes), selections, deletes, data operations over random
// ranges, types and byte orders, replace all of random runs, inserted blocks
// (fill pieces that later edits cut and transform), saves over the file, undo and redo,
// each checked after every step
// against a plain byte vector that applies the same edits directly; a long
// job's DocumentReader must read the same bytes as the model. At the end the
// whole history is undone to the opened file and redone to the last state,
// each step checked, and the highlight ranges come back as they were.

// own
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "core/replacerunsedit.h"
#include "operations/operationtable.h"
#include "settings/globalsettings.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The document as the user expects it, edited byte by byte.
struct Oracle {
    std::vector<uint8_t> bytes;
    int64_t caret = 0;
    bool lowNibble = false;
    bool hasSelection = false;
    int64_t selFrom = 0;
    int64_t selTo = 0;
    bool inHex = true;

    int64_t size() const { return static_cast<int64_t>(bytes.size()); }
    void dropSelection() { hasSelection = false; }

    void typeHex(int digit, bool insert)
    {
        if (hasSelection) {
            replaceSelection(static_cast<uint8_t>(digit << 4));
            lowNibble = true;
            return;
        }
        if (lowNibble) {
            bytes[static_cast<size_t>(caret)] = static_cast<uint8_t>((bytes[static_cast<size_t>(caret)] & 0xF0) | digit);
            ++caret;
            lowNibble = false;
            return;
        }
        const uint8_t current = caret < size() ? bytes[static_cast<size_t>(caret)] : 0;
        const uint8_t byte = static_cast<uint8_t>((digit << 4) | (current & 0x0F));
        if (insert || caret == size())
            bytes.insert(bytes.begin() + caret, byte);
        else
            bytes[static_cast<size_t>(caret)] = byte;
        lowNibble = true;
    }

    void typeChar(uint8_t byte, bool insert)
    {
        lowNibble = false;
        if (hasSelection) {
            replaceSelection(byte);
            ++caret;
            return;
        }
        if (insert || caret == size())
            bytes.insert(bytes.begin() + caret, byte);
        else
            bytes[static_cast<size_t>(caret)] = byte;
        ++caret;
    }

    void replaceSelection(uint8_t byte)
    {
        const int64_t from = std::min(selFrom, selTo);
        const int64_t to = std::max(selFrom, selTo);
        bytes.erase(bytes.begin() + from, bytes.begin() + to + 1);
        bytes.insert(bytes.begin() + from, byte);
        caret = from;
        hasSelection = false;
    }

    void deleteKey()
    {
        lowNibble = false;
        if (hasSelection) {
            const int64_t from = std::min(selFrom, selTo);
            const int64_t to = std::max(selFrom, selTo);
            bytes.erase(bytes.begin() + from, bytes.begin() + to + 1);
            caret = from;
            hasSelection = false;
        } else if (caret < size()) {
            bytes.erase(bytes.begin() + caret);
        }
    }
};

class DifferentialRun {
public:
    DifferentialRun(uint32_t seed, const OperationTable& table) : m_random(seed), m_table(table) {}

    void run(int steps)
    {
        setInsertMode(false);
        // Saves write no backup beside the file.
        const int32_t backup = globalSettings().generateBackup;
        globalSettings().generateBackup = 0;
        open();
        m_states.assign(1, m_oracle.bytes);
        for (m_step = 0; m_step < steps && !::testing::Test::HasFailure(); ++m_step) {
            step();
            check();
        }
        if (!::testing::Test::HasFailure())
            walkWholeHistory();
        globalSettings().generateBackup = backup;
    }

private:
    int pick(int count) { return static_cast<int>(m_random() % static_cast<uint32_t>(count)); }
    int64_t pickOffset(int64_t upTo) { return upTo <= 0 ? 0 : static_cast<int64_t>(m_random() % static_cast<uint64_t>(upTo + 1)); }

    void open()
    {
        const int sizes[] = {0, 1, 7, 300, 2500, 24000};
        const int size = sizes[pick(6)];
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(m_random());
        if (size > 0 || pick(2) == 0) {
            const std::string path = m_folder.write("source.bin", bytes);
            ASSERT_TRUE(m_model.openSource(path));
        }
        m_oracle.bytes = bytes;
    }

    // Commands that commit typing first are preceded by an explicit commit, so
    // each step adds at most one record and the history can be followed.
    void commitFirst()
    {
        m_model.commitPending();
        recordHistory();
    }

    void recordHistory()
    {
        const auto& list = m_model.undoList();
        const EditAction* last = list.empty() ? nullptr : list.back().get();
        if (last != m_lastRecord && last != nullptr && last->applied()) {
            m_states.resize(list.size());
            m_states.push_back(m_oracle.bytes);
        }
        m_lastRecord = last;
    }

    void step()
    {
        // Saves are rare: each waits for the disk.
        if (pick(200) == 0) {
            saveOverTheFile();
            return;
        }
        const int choice = pick(104);
        if (choice < 27) {
            typeSome();
        } else if (choice < 30) {
            replaceRuns();
        } else if (choice < 38) {
            commitFirst();
            const int64_t at = pickOffset(m_oracle.size());
            m_model.clickAt(at);
            log("click " + std::to_string(at));
            m_oracle.caret = at;
            m_oracle.lowNibble = false;
            m_oracle.dropSelection();
        } else if (choice < 46) {
            commitFirst();
            if (m_oracle.size() == 0)
                return;
            const int64_t a = pickOffset(m_oracle.size() - 1);
            const int64_t b = pick(3) == 0 ? a : std::min(m_oracle.size() - 1, a + pick(40));
            const bool reversed = pick(2) == 0;
            m_model.selectRange(reversed ? b : a, reversed ? a : b);
            log("select " + std::to_string(a) + ".." + std::to_string(b));
            m_oracle.hasSelection = true;
            m_oracle.selFrom = a;
            m_oracle.selTo = b;
            m_oracle.caret = b + 1;
            m_oracle.lowNibble = false;
        } else if (choice < 50) {
            commitFirst();
            const bool inHex = pick(2) == 0;
            m_model.setCaretInHex(inHex);
            log(inHex ? "column hex" : "column text");
            m_oracle.inHex = inHex;
            m_oracle.lowNibble = false;
        } else if (choice < 53) {
            commitFirst();
            m_model.toggleInsertMode();
            log(insertMode() ? "insert on" : "insert off");
            m_oracle.lowNibble = false;
        } else if (choice < 58) {
            log("commit");
            m_model.commitPending();
            recordHistory();
        } else if (choice < 63) {
            commitFirst();
            m_model.deleteKey();
            m_oracle.deleteKey();
            log("delete");
            recordHistory();
        } else if (choice < 66) {
            commitFirst();
            if (m_oracle.caret > 0) {
                --m_oracle.caret;
                m_oracle.deleteKey();
            }
            m_model.backspace();
            log("backspace");
            recordHistory();
        } else if (choice < 80) {
            operate();
        } else if (choice < 90) {
            commitFirst();
            m_oracle.lowNibble = false;
            if (m_model.undoLast())
                followHistory();
            log("undo");
        } else if (choice < 96) {
            commitFirst();
            m_oracle.lowNibble = false;
            if (m_model.redoNext())
                followHistory();
            log("redo");
        } else if (choice < 100) {
            const int64_t top = pickOffset(m_oracle.size());
            m_model.setTopOffset(top);
            log("top " + std::to_string(top));
        } else {
            insertBlock();
        }
    }

    // A save over the document's own file (in place when every record kept
    // the length, else through a new file): the file then holds the oracle's
    // bytes, read back here with plain I/O, and editing goes on from it with
    // an empty history. Where a save leaves the caret is checked by the save
    // tests; here the oracle follows it.
    void saveOverTheFile()
    {
        commitFirst();
        const std::string path = m_folder.file("source.bin");
        ASSERT_TRUE(m_model.saveTo(path)) << context();
        log("save");
        ASSERT_TRUE(TempDir::read(path) == m_oracle.bytes) << context() << " (the saved file read back)";
        m_states.assign(1, m_oracle.bytes);
        m_lastRecord = nullptr;
        m_oracle.caret = m_model.caret();
        m_oracle.lowNibble = m_model.lowNibble();
        m_oracle.hasSelection = m_model.hasSelection();
        m_oracle.selFrom = m_model.anchor();
        m_oracle.selTo = m_model.selectionEnd();
    }

    // A block of one byte (a fill piece) in place of the selection or at the
    // caret, whatever the mode.
    void insertBlock()
    {
        commitFirst();
        const uint8_t fill = static_cast<uint8_t>(m_random());
        const int64_t count = 1 + pick(pick(4) == 0 ? 600 : 20);
        m_model.insertBlock(fill, count, false);
        log("block " + std::to_string(count) + " of " + std::to_string(fill));
        int64_t at = m_oracle.caret;
        if (m_oracle.hasSelection) {
            at = std::min(m_oracle.selFrom, m_oracle.selTo);
            m_oracle.bytes.erase(m_oracle.bytes.begin() + at,
                                 m_oracle.bytes.begin() + std::max(m_oracle.selFrom, m_oracle.selTo) + 1);
            m_oracle.dropSelection();
        }
        m_oracle.bytes.insert(m_oracle.bytes.begin() + at, static_cast<size_t>(count), fill);
        m_oracle.caret = at + count;
        m_oracle.lowNibble = false;
        recordHistory();
    }

    void typeSome()
    {
        // Now and then a burst long enough for the 512-byte commit.
        const int burst = m_oracle.inHex ? 1030 + pick(40) : 515 + pick(20);
        const int count = pick(15) == 0 ? burst : 1 + pick(4);
        for (int i = 0; i < count && !::testing::Test::HasFailure(); ++i) {
            const bool insert = insertMode();
            if (m_oracle.inHex) {
                const int digit = pick(16);
                const char text = "0123456789abcdef"[digit];
                m_model.typeHexDigit(pick(8) == 0 ? static_cast<char>(toupper(text)) : text);
                m_oracle.typeHex(digit, insert);
                log(std::string("type hex ") + text);
            } else {
                const uint8_t byte = static_cast<uint8_t>(m_random());
                m_model.typeCharacter(byte);
                m_oracle.typeChar(byte, insert);
                log("type char " + std::to_string(byte));
            }
            recordHistory();
            // Long bursts (past the 512-byte commit) are checked every few bytes.
            if (count > 4 && (i % 16 == 0 || i + 1 == count))
                check();
        }
    }

    void operate()
    {
        commitFirst();
        const DataOperation& operation = m_table.at(pick(m_table.size()));
        uint8_t operand[8];
        for (uint8_t& byte : operand)
            byte = static_cast<uint8_t>(m_random());
        if (pick(3) == 0)
            std::memset(operand + 1, 0, 7);  // small values, shifts in range
        if (operation.refusesOperand(operand))
            operand[0] = 1;
        const bool bigEndian = pick(2) == 0;
        const bool selectionOnly = m_oracle.hasSelection && pick(4) != 0;
        const OperationResult result = m_model.applyOperation(&operation, operand, bigEndian, selectionOnly);
        log("op " + operation.operationName() + "/" + std::to_string(operation.width()) + (bigEndian ? " big" : "")
            + (selectionOnly ? " selection" : " all"));

        int64_t start = 0;
        int64_t length = m_oracle.size();
        if (selectionOnly) {
            start = std::min(m_oracle.selFrom, m_oracle.selTo);
            length = std::max(m_oracle.selFrom, m_oracle.selTo) - start + 1;
        }
        length -= length % operation.width();
        ASSERT_EQ(result.applied(), length > 0) << context();
        for (int64_t at = start; at + operation.width() <= start + length; at += operation.width())
            operation.applyElement(m_oracle.bytes.data() + at, bigEndian, operand);
        m_oracle.lowNibble = false;
        recordHistory();
    }

    // A replace all of random runs (some back to back, some repeated) by
    // random bytes, as one record; later steps type into, cut, transform
    // and undo what it made.
    void replaceRuns()
    {
        commitFirst();
        const int64_t size = m_oracle.size();
        const int64_t found = 1 + pick(4);
        std::vector<ReplaceRun> runs;
        for (int64_t at = pickOffset(std::min<int64_t>(size, 40)); runs.size() < 300;) {
            const int64_t factor = 1 + pick(3);
            if (at + found * factor > size)
                break;
            runs.push_back({at, at + found - 1, factor});
            at += found * factor + (pick(4) == 0 ? 0 : 1 + pickOffset(size / 16));
        }
        if (runs.empty())
            return;
        std::vector<uint8_t> with(static_cast<size_t>(pick(5)));
        for (uint8_t& byte : with)
            byte = static_cast<uint8_t>(m_random());
        m_model.addAction(std::make_unique<ReplaceRunsEdit>(m_model, with, found, runs));
        m_model.dropSelection();
        m_model.afterEdit();
        log("replace " + std::to_string(runs.size()) + " runs of " + std::to_string(found) + " by "
            + std::to_string(with.size()));
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            auto at = m_oracle.bytes.begin() + run->start;
            at = m_oracle.bytes.erase(at, at + found * run->factor);
            for (int64_t k = 0; k < run->factor; ++k)
                at = m_oracle.bytes.insert(at, with.begin(), with.end());
        }
        recordHistory();
        // Where replace all leaves the caret is checked by the search tests;
        // here a click puts it somewhere known before the next step.
        const int64_t at = pickOffset(m_oracle.size());
        m_model.clickAt(at);
        m_oracle.caret = at;
        m_oracle.lowNibble = false;
        m_oracle.dropSelection();
    }

    // Whatever the random steps left undone redone first, then every record
    // undone, newest first, then every one redone, each step checked: undo
    // and redo deep into the history. Nothing is typed on the way, so the
    // highlight ranges after the last redo are those before the first undo,
    // and there are none after the last undo.
    void walkWholeHistory()
    {
        m_model.commitPending();
        recordHistory();
        log("redo what is left");
        while (m_model.redoNext() && !::testing::Test::HasFailure()) {
            followHistory();
            ++m_step;
            check();
        }
        const std::vector<ModifyArea> areas = m_model.modifyAreas().areas();
        const size_t records = m_model.undoList().size();
        size_t undone = 0;
        log("undo everything");
        while (m_model.undoLast() && !::testing::Test::HasFailure()) {
            followHistory();
            ++undone;
            ++m_step;
            check();
        }
        ASSERT_EQ(undone, records) << context();
        ASSERT_EQ(m_oracle.bytes, m_states.front()) << context();
        ASSERT_TRUE(m_model.modifyAreas().areas().empty()) << context() << " (highlight left after undoing everything)";
        log("redo everything");
        size_t redone = 0;
        while (m_model.redoNext() && !::testing::Test::HasFailure()) {
            followHistory();
            ++redone;
            ++m_step;
            check();
        }
        ASSERT_EQ(redone, records) << context();
        ASSERT_EQ(m_model.modifyAreas().areas(), areas) << context() << " (highlight after redoing everything)";
    }

    // After undo or redo the document is the state after that many records.
    void followHistory()
    {
        int64_t applied = 0;
        for (const auto& record : m_model.undoList())
            applied += record->applied() ? 1 : 0;
        ASSERT_LT(static_cast<size_t>(applied), m_states.size()) << context();
        m_oracle.bytes = m_states[static_cast<size_t>(applied)];
        // Where each kind leaves the caret is checked by the undo tests; here
        // the oracle follows it.
        m_oracle.caret = m_model.caret();
        m_oracle.lowNibble = false;
        m_oracle.hasSelection = m_model.hasSelection();
        m_oracle.selFrom = m_model.anchor();
        m_oracle.selTo = m_model.selectionEnd();
        const auto& list = m_model.undoList();
        m_lastRecord = list.empty() ? nullptr : list.back().get();
    }

    void log(const std::string& text)
    {
        m_log += std::to_string(m_step) + ": " + text + "\n";
        if (m_log.size() > 4000)
            m_log.erase(0, m_log.size() - 3000);
    }

    std::string context() const
    {
        return "step " + std::to_string(m_step) + " of seed " + std::to_string(m_seedForMessages) + ", last steps:\n"
            + m_log.substr(m_log.size() > 600 ? m_log.size() - 600 : 0);
    }

    // A worker's reader gives the oracle's bytes, typed ones included, read
    // whole and in short reads that cut pieces, transform elements and the
    // typed bytes anywhere. Its own generator leaves the steps of a seed as
    // they were.
    void checkReader()
    {
        const int64_t size = m_oracle.size();
        const DocumentReader reader(m_model);
        ASSERT_EQ(reader.size(), size) << context();
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        ASSERT_TRUE(reader.read(bytes.data(), size, 0)) << context();
        ASSERT_TRUE(bytes == m_oracle.bytes) << context() << " (whole document through a reader)";
        std::mt19937 random(static_cast<uint32_t>(m_step));
        for (int i = 0; i < 4 && size > 0; ++i) {
            const auto at = static_cast<int64_t>(random() % static_cast<uint64_t>(size));
            const int64_t count = 1 + static_cast<int64_t>(random() % static_cast<uint64_t>(std::min<int64_t>(size - at, 37)));
            std::vector<uint8_t> part(static_cast<size_t>(count));
            ASSERT_TRUE(reader.read(part.data(), count, at)) << context();
            ASSERT_TRUE(std::equal(part.begin(), part.end(), m_oracle.bytes.begin() + at))
                << context() << " reading " << count << " at " << at << " through a reader";
        }
        ASSERT_FALSE(reader.read(bytes.data(), 1, size)) << context();
    }

    void check()
    {
        const int64_t size = m_oracle.size();
        ASSERT_EQ(m_model.size(), size) << context();
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        ASSERT_TRUE(m_model.readRange(bytes.data(), size, 0)) << context();
        if (bytes != m_oracle.bytes) {
            const auto mismatch = std::mismatch(bytes.begin(), bytes.end(), m_oracle.bytes.begin());
            FAIL() << context() << ": first differing byte at " << (mismatch.first - bytes.begin()) << " of " << size
                   ;
        }
        checkReader();
        ASSERT_EQ(m_model.caret(), m_oracle.caret) << context();
        ASSERT_EQ(m_model.lowNibble(), m_oracle.lowNibble) << context();
        ASSERT_EQ(m_model.hasSelection(), m_oracle.hasSelection) << context();
        if (m_oracle.hasSelection) {
            ASSERT_EQ(m_model.selectionStart(), std::min(m_oracle.selFrom, m_oracle.selTo)) << context();
            ASSERT_EQ(m_model.selectionLength(), std::abs(m_oracle.selTo - m_oracle.selFrom) + 1) << context();
        }
        if (!m_model.pending().active) {
            ASSERT_EQ(m_model.chain().length(), size) << context();
            // Short reads straight from the pieces, cutting elements and pieces anywhere.
            for (int i = 0; i < 4 && size > 0; ++i) {
                const int64_t at = pickOffset(size - 1);
                const int64_t count = 1 + pickOffset(std::min<int64_t>(size - at - 1, 37));
                std::vector<uint8_t> part(static_cast<size_t>(count));
                m_model.chain().read(part.data(), count, at);
                ASSERT_TRUE(std::equal(part.begin(), part.end(), m_oracle.bytes.begin() + at))
                    << context() << " reading " << count << " at " << at;
            }
        }
        // Highlight ranges: sorted, never overlapping, inside the document.
        // Two ranges may touch where a deletion took out the bytes between
        // them (the next write joins them); how each change moves the ranges
        // is checked against the one-range-at-a-time algorithm elsewhere.
        const auto& areas = m_model.modifyAreas().areas();
        for (size_t i = 0; i < areas.size(); ++i) {
            ASSERT_LE(areas[i].start, areas[i].end) << context();
            ASSERT_LT(areas[i].end, std::max<int64_t>(size, 1)) << context();
            if (i > 0) {
                ASSERT_GT(areas[i].start, areas[i - 1].end) << context();
            }
        }
    }

public:
    uint32_t m_seedForMessages = 0;

private:
    std::mt19937 m_random;
    const OperationTable& m_table;
    TempDir m_folder;
    HexEditModel m_model;
    Oracle m_oracle;
    std::vector<std::vector<uint8_t>> m_states;
    const EditAction* m_lastRecord = nullptr;
    int m_step = 0;
    std::string m_log;
};

uint32_t baseSeed()
{
    if (const char* text = std::getenv("DRAVIK_DIFF_SEED"))
        return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
    return std::random_device{}();
}

// The sequences are dealt out to shards that ctest runs side by side:
// sequence i (seed base + i) runs in shard i % kShards.
constexpr uint32_t kShards = 4;

class DifferentialTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DifferentialTest, RandomEditSequencesMatchAPlainByteVector)
{
    const OperationTable table;
    const uint32_t base = baseSeed();
    std::printf("differential shard %u seed %u (replay with DRAVIK_DIFF_SEED=%u)\n", GetParam(), base, base);
    std::fflush(stdout);
    // DRAVIK_DIFF_RUNS sets the number of sequences for a longer soak.
    const char* runsText = std::getenv("DRAVIK_DIFF_RUNS");
    const uint32_t runs = runsText != nullptr ? static_cast<uint32_t>(std::strtoul(runsText, nullptr, 0)) : 12;
    for (uint32_t i = GetParam(); i < runs && !HasFailure(); i += kShards) {
        const uint32_t seed = base + i;
        SCOPED_TRACE("seed " + std::to_string(seed));
        DifferentialRun run(seed, table);
        run.m_seedForMessages = seed;
        run.run(700);
    }
    setInsertMode(false);
}

INSTANTIATE_TEST_SUITE_P(Shards, DifferentialTest, ::testing::Range(0u, kShards));

}  // namespace
