#pragma once
// BusyDocument: an edited document of a few megabytes, for tests of long jobs
// over a document whose interface keeps working meanwhile. Its listener notes
// every report and whether it came on the document's own thread; work()
// does what the view does while a job runs: repaint a stretch elsewhere
// (the view cache refilled), read the bytes at the caret, move the caret.

// own
#include "resources/messageids.h"
#include "core/hexeditmodel.h"
#include "operations/operationids.h"
#include "operations/operationtable.h"
#include "tests/support/tempdir.h"

// standard
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

class BusyDocument : private HexEditListener {
public:
    // "AB" every 1000 bytes over size bytes, then an insert in the middle
    // and an operation over a stretch (transforms on the pieces).
    explicit BusyDocument(int64_t size = 4 << 20)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>('a' + i % 23);
        for (size_t at = 500; at + 1 < bytes.size(); at += 1000) {
            bytes[at] = 'A';
            bytes[at + 1] = 'B';
        }
        // A file just written opens; a failure shows in every read after.
        static_cast<void>(m_model.openSource(m_dir.write("busy.bin", bytes)));
        m_model.addAction(EditKind::Insert, size / 2, {'A', 'B', 'A', 'B'}, 0);
        static const OperationTable table;
        const uint8_t operand[8] = {0x20};
        m_model.selectRange(1 << 20, (1 << 20) + 300000);
        m_model.applyOperation(table.find(msg::OperationXor, msg::TypeUnsignedByte), operand, false, true);
        m_model.clickAt(0);
        m_model.setListener(this);
    }
    ~BusyDocument() override { m_model.setListener(nullptr); }

    HexEditModel& model() { return m_model; }
    // The document's bytes, as the model reads them on its own thread.
    std::vector<uint8_t> bytes()
    {
        std::vector<uint8_t> out(static_cast<size_t>(m_model.size()));
        m_model.readRange(out.data(), m_model.size(), 0);
        return out;
    }

    void work()
    {
        const int64_t size = m_model.size();
        if (size <= 0)
            return;
        m_top = (m_top + 3 * 20480 + 17) % size;
        m_model.setTopOffset(m_top);
        m_model.refreshCache();
        uint8_t shown[64];
        m_model.readRange(shown, std::min<int64_t>(64, size - m_top), m_top);
        m_caret = (m_caret + 4099) % size;
        m_model.setCaretAndSelection(m_caret, m_caret, -1);
        uint8_t atCaret[16];
        m_model.readRange(atCaret, std::min<int64_t>(16, size - m_caret), m_caret);
    }

    int reports() const { return m_reports.load(); }
    int foreignReports() const { return m_foreignReports.load(); }

private:
    void note()
    {
        ++m_reports;
        if (std::this_thread::get_id() != m_owner)
            ++m_foreignReports;
    }
    void documentModified() override { note(); }
    void documentClean() override { note(); }
    void edited(const EditNotice&) override { note(); }
    void statusChanged() override { note(); }

    TempDir m_dir;
    HexEditModel m_model;
    const std::thread::id m_owner = std::this_thread::get_id();
    std::atomic<int> m_reports{0};
    std::atomic<int> m_foreignReports{0};
    int64_t m_top = 0;
    int64_t m_caret = 0;
};
