// own
#include "export/exportwriter.h"
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "platform/replacefile.h"
#include "resources/messageids.h"

// standard
#include <algorithm>
#include <vector>

namespace {

constexpr size_t kOutputBlock = 64 * 1024;
constexpr int64_t kReadBlock = 64 * 1024;

// Collects output and hands it on in blocks.
class BlockedOutput {
public:
    // Twice the block is reserved because the buffer is flushed only after it reaches the block
    // size, so it can run past that size by a line or by the header.
    explicit BlockedOutput(const ExportSink& sink) : m_sink(sink) { m_buffer.reserve(kOutputBlock * 2); }
    std::string& buffer() { return m_buffer; }
    // Below kOutputBlock this returns true without writing; the sink is called only once the
    // buffer reaches that size.
    bool flushIfFull() { return m_buffer.size() < kOutputBlock || flush(); }
    bool flush()
    {
        // An empty buffer succeeds without calling the sink, and the buffer is cleared even when
        // the sink fails; the caller stops on false.
        bool ok = m_buffer.empty() || m_sink(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }

private:
    const ExportSink& m_sink;
    std::string m_buffer;
};

// Bytes on either side of a line that the character column may look at:
// enough for the double-byte sets to find where their characters begin.
constexpr int64_t kCharacterContext = 64;

// One run: the bytes of the range inside one piece, cut into lines.
// progress hears of the bytes done before this run (doneBefore) plus those of the run.
ExportOutcome writeRun(ByteSource& source, const ExportFormatter& formatter, int64_t position, int64_t take,
                       std::vector<uint8_t>& block, BlockedOutput& out, const ExportProgress& progress,
                       int64_t doneBefore)
{
    const int32_t perLine = formatter.options().bytesPerLine;
    // A read block is a whole number of lines: 65536 bytes (4096 lines) at 16 per line, or 257
    // lines (65535 bytes) at 255, so only a run's last line can be short.
    const int64_t blockBytes = std::max<int64_t>(kReadBlock / perLine, 1) * perLine;
    while (take > 0) {
        int64_t want = std::min(take, blockBytes);
        // A short read fails the whole export; nothing after it is formatted.
        if (source.read(position, block.data(), want) != want)
            return ExportOutcome::ReadFailed;
        for (int64_t done = 0; done < want; done += perLine) {
            // count is perLine except perhaps on the run's last line, and missing is the
            // shortfall: 10 bytes left at 16 per line gives missing 6.
            auto count = static_cast<int32_t>(std::min<int64_t>(perLine, want - done));
            // A few bytes on either side within the block complete the
            // characters at the line's ends.
            const auto before = static_cast<int32_t>(std::min<int64_t>(done, kCharacterContext));
            const auto after = static_cast<int32_t>(std::min<int64_t>(want - done - count, kCharacterContext));
            formatter.formatLine(out.buffer(), block.data() + done, count, position + done, perLine - count, before,
                                 after);
            if (!out.flushIfFull())
                return ExportOutcome::WriteFailed;
        }
        position += want;
        take -= want;
        doneBefore += want;
        // Progress is asked once per block, not per line, so a cancel takes effect after at most
        // one more block; doneBefore counts from the range start across runs.
        if (progress && !progress(doneBefore))
            return ExportOutcome::Cancelled;
    }
    return ExportOutcome::Written;
}

}  // namespace

ExportOutcome writeExport(ByteSource& source, const ExportFormatter& formatter, const ExportRange& range,
                          const std::string& timeText, const ExportSink& sink, const ExportProgress& progress)
{
    const int64_t size = source.size();
    // The range is clamped into the source: size 100, start 90 and length 50 write 10 bytes from
    // 90, and the header shows that clamped range.
    const int64_t start = std::clamp<int64_t>(range.start, 0, std::max<int64_t>(size, 0));
    const int64_t length = std::clamp<int64_t>(range.length, 0, std::max<int64_t>(size, 0) - start);

    BlockedOutput out(sink);
    out.buffer() += formatter.formatHeader({start, length}, timeText);
    if (!out.flushIfFull())
        return ExportOutcome::WriteFailed;

    // One buffer, sized as in writeRun, is shared by every run.
    std::vector<uint8_t> block(static_cast<size_t>(
        std::max<int64_t>(kReadBlock / formatter.options().bytesPerLine, 1) * formatter.options().bytesPerLine));
    int64_t position = start;
    int64_t remaining = length;
    while (remaining > 0) {
        // Runs end at piece ends, so each read stays inside one piece.
        int64_t pieceEnd = source.pieceEnd(position);
        // A source that names no later end is read to the range's end.
        int64_t take = pieceEnd > position ? std::min(remaining, pieceEnd - position) : remaining;
        // length - remaining is the byte count done before this run, so progress keeps rising from
        // run to run.
        ExportOutcome outcome = writeRun(source, formatter, position, take, block, out, progress, length - remaining);
        if (outcome != ExportOutcome::Written)
            return outcome;
        position += take;
        remaining -= take;
    }

    out.buffer() += formatter.formatFooter();
    // The footer goes out with the final flush; an empty range yields just the header and footer.
    return out.flush() ? ExportOutcome::Written : ExportOutcome::WriteFailed;
}

ExportFileOutcome writeExportFile(ByteSource& source, const ExportFormatter& formatter, const ExportRange& range,
                                  const std::string& timeText, const std::string& path, int& error,
                                  const ExportProgress& progress)
{
    // error stays 0 unless creating or committing the file fails.
    error = 0;
    platform::FileReplacer file;
    if (!file.begin(path)) {
        error = file.lastError();
        return ExportFileOutcome::CannotCreate;
    }
    // The sink passes on file.write's result; false ends the export as WriteFailed.
    ExportSink toFile = [&file](const char* data, size_t size) { return file.write(data, static_cast<int64_t>(size)); };
    // Leaving before commit() removes the new file (FileReplacer's destructor).
    const ExportOutcome outcome = writeExport(source, formatter, range, timeText, toFile, progress);
    // A read failure or a cancel returns without commit, so the new file is removed and error
    // stays 0.
    if (outcome == ExportOutcome::ReadFailed)
        return ExportFileOutcome::ReadFailed;
    if (outcome == ExportOutcome::Cancelled)
        return ExportFileOutcome::Cancelled;
    // A failed commit counts as a write failure and takes the replacer's last error.
    if (outcome == ExportOutcome::WriteFailed || !file.commit()) {
        error = file.lastError();
        return ExportFileOutcome::WriteFailed;
    }
    return ExportFileOutcome::Written;
}

bool exportToFile(ByteSource& source, const ExportOptions& options, const ExportSettings& settings,
                  const ExportRange& range, std::time_t moment)
{
    ExportFormatter formatter(options, settings);
    int error = 0;
    const ExportFileOutcome outcome =
        writeExportFile(source, formatter, range, ExportFormatter::bannerTime(moment), options.path, error);
    // The outcome is reported here, so callers see only whether it was written.
    reportExportOutcome(outcome, options.path, error);
    return outcome == ExportFileOutcome::Written;
}

void reportExportOutcome(ExportFileOutcome outcome, const std::string& path, int error)
{
    switch (outcome) {
    case ExportFileOutcome::Written:
    // A cancel is reported silently.
    case ExportFileOutcome::Cancelled: return;
    case ExportFileOutcome::CannotCreate:
        // reportRefusedTarget gets the first chance to explain the failure; otherwise the general
        // cannot-create message is shown.
        if (!reportRefusedTarget(path, error))
            ShowMessage(msg::CannotCreateFile, MessageError);
        return;
    // Every write failure, a failed commit included, is shown as the disk-full message.
    case ExportFileOutcome::WriteFailed: ShowMessage(msg::DiskFull, MessageError); return;
    case ExportFileOutcome::ReadFailed: ShowMessage(msg::UnknownError, MessageError); return;
    }
}

std::string exportToText(ByteSource& source, const ExportOptions& options, const ExportSettings& settings,
                         const ExportRange& range, std::time_t moment)
{
    ExportOptions clipboard = options;
    // The path is cleared on a copy, so the caller's options keep theirs.
    clipboard.path.clear();
    std::string text;
    ExportSink toText = [&text](const char* data, size_t size) {
        text.append(data, size);
        return true;
    };
    ExportFormatter formatter(clipboard, settings);
    // Without a progress callback this cannot be cancelled, and any failure gives an empty string
    // rather than partial text.
    if (writeExport(source, formatter, range, ExportFormatter::bannerTime(moment), toText) != ExportOutcome::Written)
        return std::string();
    return text;
}
