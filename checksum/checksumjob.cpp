// own
#include "checksum/checksumjob.h"
#include "checksum/checksumalgorithm.h"
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"
#include "resources/messageids.h"

// standard
#include <algorithm>
#include <memory>

// The range is clamped into the document: for size 100, start 90 and length 50 become length 10,
// and a negative start becomes 0. An empty document returns empty texts with the default outcome.
ChecksumJobResult computeChecksums(ByteSource& source, const std::vector<int32_t>& ids, int64_t start,
                                   int64_t length, JobStatus* status, int64_t chunkSize)
{
    ChecksumJobResult result;
    result.texts.resize(ids.size());
    const int64_t documentSize = source.size();
    if (documentSize <= 0)
        return result;

    start = std::clamp<int64_t>(start, 0, documentSize);
    length = std::clamp<int64_t>(length, 0, documentSize - start);

    std::vector<std::unique_ptr<ChecksumAlgorithm>> algorithms;
    algorithms.reserve(ids.size());
    // An id that CreateChecksum does not know gives null; it is skipped below and its text stays
    // empty.
    for (int32_t id : ids)
        algorithms.push_back(CreateChecksum(id));

    chunkSize = std::max<int64_t>(chunkSize, 1);
    // The buffer is the smaller of chunk and length, and at least 1 byte: a 1 MiB chunk with
    // length 300 gives 300 bytes.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min(chunkSize, std::max<int64_t>(length, 1))));
    int64_t position = start;
    const int64_t end = start + length;
    // Full chunks, then the remainder; the cancel flag is looked at before
    // each read.
    while (position < end) {
        if (status && status->cancelled()) {
            result.outcome = ChecksumOutcome::Cancelled;
            break;
        }
        const int64_t want = std::min(chunkSize, end - position);
        // The file's own bytes where the source lends them: no copy.
        const uint8_t* bytes = source.lend(position, want);
        if (bytes == nullptr) {
            // A short read or -1 ends the pass with ReadFailed; the texts are still produced from
            // the bytes fed before it.
            if (source.read(position, buffer.data(), want) != want) {
                result.outcome = ChecksumOutcome::ReadFailed;
                break;
            }
            bytes = buffer.data();
        }
        for (auto& algorithm : algorithms) {
            if (algorithm)
                algorithm->Update(bytes, want);
        }
        // Checked after the algorithms used lent bytes: if the file was cut short meanwhile, the
        // pass fails as a short read does.
        if (source.lentBytesLost()) {
            result.outcome = ChecksumOutcome::ReadFailed;
            break;
        }
        position += want;
        result.bytesFed += want;
        // Progress is the absolute position out of the document size, so a range starting at
        // offset 50 begins at 50, not 0.
        if (status)
            status->setProgress(position, documentSize);
    }

    for (size_t i = 0; i < algorithms.size(); ++i) {
        if (algorithms[i])
            result.texts[i] = algorithms[i]->GetText();
    }
    if (status)
        status->setPercent(100);
    return result;
}

// An empty document returns at once without the runner. Otherwise the work runs in runner.run, and
// the lambda waits for the runner to open, computes, then requests close; result is captured by
// reference and returned after run returns.
ChecksumJobResult runChecksumJob(JobRunner& runner, ByteSource& source, const std::vector<int32_t>& ids,
                                 int64_t start, int64_t length, int64_t chunkSize)
{
    ChecksumJobResult result;
    if (source.size() <= 0) {
        result.texts.resize(ids.size());
        return result;
    }
    JobStatus& status = runner.status();
    status.prepare(msg::ChecksumTitle, 0);
    runner.run([&] {
        runner.waitUntilOpen();
        result = computeChecksums(source, ids, start, length, &status, chunkSize);
        runner.requestClose();
    });
    return result;
}
