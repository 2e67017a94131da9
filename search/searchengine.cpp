// SearchEngine: the scanning primitive, find next, find again, replace next
// and activating a result. The long jobs are in searchengine_jobs.cpp.

// own
#include "search/searchengine.h"
#include "core/documentreader.h"
#include "core/documentview.h"
#include "core/hexeditmodel.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"
#include "jobs/jobrunner.h"
#include "jobs/jobstatus.h"
#include "search/readahead.h"

// standard
#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>

namespace {

// A find next that takes longer than this shows the progress dialog; one
// that ends sooner shows nothing, so stepping through matches never flickers.
constexpr std::chrono::milliseconds kProgressDelay{300};

}  // namespace

// A pattern longer than one scan block.
std::string patternTooLongText() { return loadString(msg::PatternTooLong); }

SearchEngine::SearchEngine(HexEditModel& model, CProfileFile* profile)
    : m_model(model), m_profile(profile), m_wrapQuestion(std::make_unique<WrapQuestion>(profile))
{
}

SearchEngine::~SearchEngine() { releaseResults(); }

void SearchEngine::setWrapQuestion(std::unique_ptr<WrapQuestion> question)
{
    m_wrapQuestion = question ? std::move(question) : std::make_unique<WrapQuestion>(m_profile);
}

bool SearchEngine::canFind() const { return m_model.size() > 0; }

RunResult SearchEngine::findRun(int64_t start, int64_t end, const SearchPattern& pattern, bool all,
                                const JobStatus* status)
{
    return scanRun(DocumentReader(m_model), start, end, pattern, all, status, nullptr);
}

RunResult SearchEngine::scanRun(const DocumentReader& document, int64_t start, int64_t end,
                                const SearchPattern& pattern, bool all, const JobStatus* cancel, JobStatus* progress)
{
    const int64_t length = document.size();
    if (length <= 0 || checkPattern(pattern) != PatternProblem::None)
        return {};
    start = start == -1 ? 0 : std::clamp<int64_t>(start, 0, length - 1);
    end = end == -1 ? length - 1 : std::clamp<int64_t>(end, 0, length - 1);
    const bool forward = start <= end;
    const int64_t span = forward ? end - start + 1 : start - end + 1;
    // The scan of a find next job reads the document a megabyte at a time
    // (the first read costs well under a millisecond, a scan over gigabytes
    // makes a thousandth of the reads); findRun reads only its blocks.
    std::optional<ReadAhead> ahead;
    if (progress != nullptr)
        ahead.emplace(document, forward ? ReadAhead::Toward::End : ReadAhead::Toward::Start);
    BlockScanner scanner(
        pattern,
        [&document, &ahead, progress, forward, start, span](uint8_t* dest, int64_t count, int64_t offset) {
            const bool read = ahead ? ahead->read(dest, count, offset) : document.read(dest, count, offset);
            if (progress != nullptr)
                progress->setProgress(forward ? offset + count - start : start + 1 - offset, span);
            return read;
        },
        cancel);
    return forward ? scanner.forwardRun(start, end, all) : scanner.backward(start, end);
}

bool SearchEngine::everyRun(const DocumentReader& document, const JobStatus& status,
                            const BlockScanner::RunHandler& onRun)
{
    const int64_t length = document.size();
    if (length <= 0 || checkPattern(m_stored) != PatternProblem::None)
        return true;
    // The file's unedited stretches are scanned where the page cache holds
    // them; edited ones are read a megabyte ahead.
    ReadAhead ahead(document);
    DocumentView view(document);
    BlockScanner scanner(
        m_stored, [&ahead](uint8_t* dest, int64_t count, int64_t offset) { return ahead.read(dest, count, offset); },
        &status);
    scanner.setView(&view);
    return scanner.everyRun(0, length - 1, onRun);
}

bool SearchEngine::storePattern(const SearchPattern& pattern)
{
    switch (checkPattern(pattern)) {
    case PatternProblem::None:
        break;
    case PatternProblem::TooLong:
        ShowMessage(patternTooLongText(), MessageWarning);
        return false;
    default:
        return false;
    }
    if (&pattern != &m_stored)
        m_stored = pattern;
    m_hasStored = true;
    return true;
}

bool SearchEngine::scanOnce(int64_t start, int64_t end, JobRunner* runner, RunResult& result)
{
    if (runner == nullptr) {
        result = findRun(start, end, m_stored, false);
        return true;
    }
    JobStatus& status = runner->status();
    status.prepare(msg::FindTitle, msg::OccurrencesFound);
    const DocumentReader document(m_model);
    // A runner busy with another job runs nothing: that counts as a cancel,
    // not as "nothing found" (which would ask the wrap question).
    bool cancelled = true;
    runner->runDelayed(
        [&] {
            result = scanRun(document, start, end, m_stored, false, &status, &status);
            // Read here: once the job is over the runner sets cancel whatever ended it.
            cancelled = status.cancelled();
        },
        kProgressDelay);
    return !cancelled;
}

bool SearchEngine::locate(int direction, bool& wrapFlag, SearchHit& hit, JobRunner* runner)
{
    const int64_t length = m_model.size();
    if (length <= 0)
        return false;
    // Where the search starts. A selection that already reaches the end in
    // the direction of the search leaves nothing to search before the wrap
    // (otherwise a one-byte match at the very end would be found again and
    // again).
    int64_t start;
    bool nothingLeft = false;
    if (!m_model.hasSelection()) {
        start = std::min(m_model.caret(), length - 1);
    } else if (direction == SearchEngine::Down) {
        const int64_t behind = std::max(m_model.anchor(), m_model.selectionEnd()) + 1;
        nothingLeft = behind >= length;
        start = std::min(behind, length - 1);
    } else {
        const int64_t before = m_model.selectionStart() - 1;
        nothingLeft = before < 0;
        start = std::max<int64_t>(before, 0);
    }
    int64_t end = direction == SearchEngine::Down ? -1 : 0;
    for (;;) {
        RunResult result;
        if (!nothingLeft && !scanOnce(start, end, runner, result)) {
            // Cancelled: the command ends where it is, nothing selected, nothing asked.
            wrapFlag = false;
            return false;
        }
        nothingLeft = false;
        if (result.count > 0) {
            wrapFlag = false;
            hit = result.hit;
            return true;
        }
        if (wrapFlag) {
            ShowMessage(msg::NothingFound, MessageInformation);
            wrapFlag = false;
            return false;
        }
        if (!m_wrapQuestion->ask(direction))
            return false;
        wrapFlag = true;
        start = direction == SearchEngine::Down ? 0 : length - 1;
        end = direction == SearchEngine::Down ? length - 1 : 0;
    }
}

bool SearchEngine::findNext(const SearchPattern& pattern, int direction, JobRunner* runner)
{
    if (!storePattern(pattern))
        return false;
    m_model.commitPending();
    SearchHit hit;
    if (!locate(direction, m_findWrap, hit, runner))
        return false;
    m_model.selectRange(hit.start, hit.end);
    return true;
}

bool SearchEngine::findAgain(int direction, JobRunner* runner)
{
    if (!m_hasStored)
        return false;
    return findNext(m_stored, direction, runner);
}

bool SearchEngine::replacementFits(const SearchPattern& pattern, size_t replacementLength) const
{
    if (!m_model.isDisk())
        return true;
    const auto length = static_cast<int64_t>(replacementLength);
    return length == pattern.primaryLength() && (!pattern.hasSecondary() || length == pattern.secondaryLength());
}

bool SearchEngine::replaceNext(const SearchPattern& pattern, const std::vector<uint8_t>& replacement, int direction,
                               JobRunner* runner)
{
    if (!replacementFits(pattern, replacement.size())) {
        ShowMessage(msg::ReplacementLengthMustMatch, MessageWarning);
        return false;
    }
    if (!storePattern(pattern))
        return false;
    m_model.commitPending();
    SearchHit hit;
    if (!locate(direction, m_replaceWrap, hit, runner))
        return false;
    m_model.selectRange(hit.start, hit.end);
    if (!replacement.empty()) {
        const auto count = static_cast<int64_t>(replacement.size());
        m_model.addAction(EditKind::Overwrite, hit.start, replacement, hit.length());
        m_model.selectRange(hit.start, hit.start + count - 1);
    } else {
        m_model.addDelete(hit.start, hit.length());
        m_model.clickAt(hit.start);
    }
    return true;
}

void SearchEngine::activateResult(const FindResult& result)
{
    const int64_t length = m_model.size();
    if (result.hit.start < length && result.hit.end < length) {
        m_model.selectRange(result.hit.start, result.hit.end);
        return;
    }
    ShowMessage(msg::OutOfRange, MessageWarning);
}

void SearchEngine::releaseResults()
{
    if (m_results.empty())
        return;
    if (m_released)
        m_released(this);
    m_results.clear();
}

void SearchEngine::documentEdited(const EditNotice& notice)
{
    const int64_t size = m_model.size();
    const int64_t sector = m_model.currentSector();
    const bool otherBytes = (notice.flags & EditNotice::Everything) != 0
                            && (notice.flags & EditNotice::BytesChanged) == 0
                            && (size != m_knownSize || sector != m_knownSector);
    m_knownSize = size;
    m_knownSector = sector;
    if (m_results.empty())
        return;
    int64_t dropped = 0;
    if (otherBytes) {
        dropped = static_cast<int64_t>(m_results.size());
        m_results.clear();
    } else if ((notice.flags & EditNotice::BytesChanged) != 0) {
        const bool moved = notice.last == -1 || (notice.flags & EditNotice::SizeChanged) != 0;
        dropped = m_results.dropTouching(std::max<int64_t>(notice.first, 0), moved ? -1 : notice.last);
    }
    if (dropped > 0 && m_dropped)
        m_dropped(this);
}
