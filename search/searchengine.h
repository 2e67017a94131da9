#pragma once
// SearchEngine: the find and replace commands of one document window. It
// keeps the window's stored pattern (find again), the two wrap flags and the
// window's FindResult records, and works on the window's HexEditModel: it
// reads the edited bytes (unsaved edits included), moves the selection and
// adds the undoable edits.
//
// Ownership: the window owns its engine; the engine refers to the model (not
// owned) and owns its FindResult records and its WrapQuestion.
// Threads: UI thread. findAll and replaceAll run their scan on a long job's
// worker thread through the given JobRunner and return when it has ended.
// Given a runner, findNext, findAgain and replaceNext scan on a worker too
// (a delayed job: the progress display appears only for a scan that lasts);
// the wrap question, the messages and the change of selection stay on the
// calling thread, between the scans.
// A worker never calls the model: it reads the document through a
// DocumentReader made on the calling thread before the job, so the view may
// paint meanwhile. replaceAll's worker finds the runs and prepares the edit
// record; the calling thread adds it to the model once the job has ended,
// after checking that the document is still the one the record was made
// for. The model's listener therefore hears only from the calling thread.
// Costs: a scan reads blocks of 10240 bytes; one findRun call is O(bytes
// scanned). Find all and replace all scan the document once (read ahead in
// 1 MiB stretches), however many runs they meet; replace all keeps one
// entry per run of matches, not per byte, and applies them in one step.

// own
#include "core/hexeditlistener.h"
#include "search/blockscanner.h"
#include "search/findresult.h"
#include "search/findresults.h"
#include "search/searchpattern.h"
#include "search/wrapquestion.h"

// standard
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CProfileFile;
class DocumentReader;
class HexEditModel;
class JobRunner;
class JobStatus;

// One row of the find results pane.
struct FindResultRow {
    std::string number;             // column 0: rows before this one, or empty for the summary
    std::string text;               // column 1: the match's start offset, or the summary text
    FindResult result;  // the match and its window; window null for the summary row
    bool carriesResult() const { return result.window != nullptr; }
};

// The find results pane as find all sees it. Called on the interface thread
// (through JobRunner::callOnInterface), rows in order; each batch is to be
// appended and its last row scrolled into view.
class FindResultsList {
public:
    virtual ~FindResultsList() = default;
    virtual void addRows(const std::vector<FindResultRow>& rows) = 0;
    // A list that reads the records from the engine (results()) when it
    // draws them needs no row per match: it hears how many records there
    // are as they grow, then gets the summary row through addRows.
    virtual bool readsRecords() const { return false; }
    virtual void recordsAdded(int64_t /*total*/) {}
};

class SearchEngine {
public:
    // Directions of findNext, findAgain and replaceNext.
    enum Direction { Up = 0, Down = 1 };

    explicit SearchEngine(HexEditModel& model, CProfileFile* profile = nullptr);
    ~SearchEngine();
    SearchEngine(const SearchEngine&) = delete;
    SearchEngine& operator=(const SearchEngine&) = delete;

    HexEditModel& model() { return m_model; }
    // Replaces the wrap question (the program's dialog).
    void setWrapQuestion(std::unique_ptr<WrapQuestion> question);
    // Offsets of find all rows in hexadecimal ("%08I64X") or decimal
    // ("%08I64d"), with more digits when the document needs them.
    void setOffsetInHex(bool hex) { m_offsetInHex = hex; }
    // Called whenever the engine frees its FindResult records (before a new
    // find all and on destruction), so the pane drops the rows that point to them.
    void setResultsReleasedHandler(std::function<void(SearchEngine*)> handler) { m_released = std::move(handler); }
    // Called after an edit dropped some of the records (documentEdited), so
    // the pane lists the ones left.
    void setResultsDroppedHandler(std::function<void(SearchEngine*)> handler) { m_dropped = std::move(handler); }
    // After an edit of the document (its listener's notice, on the UI
    // thread, no job running): drops the records whose bytes the edit
    // changed and, when the length changed, every record from the first
    // changed byte on, whose offsets no longer hold. A reload or another
    // sector drops them all; a save keeps them. Costs O(log records) when
    // nothing is dropped.
    void documentEdited(const EditNotice& notice);

    // The scanning primitive. start and end inclusive; start -1 means 0, end
    // -1 means the last byte; start > end scans backwards (all is then
    // ignored). Nothing is found in an empty document or with a pattern
    // that does not pass checkPattern(). status (may be null) can cancel
    // between blocks.
    RunResult findRun(int64_t start, int64_t end, const SearchPattern& pattern, bool all,
                      const JobStatus* status = nullptr);

    // Selects the next match going up or down, asking the wrap question when
    // the end is reached. True when a match was selected. With a runner each
    // scan runs as a delayed job (title 61480, text 61479); a Cancel ends
    // the command with selection and caret unchanged.
    bool findNext(const SearchPattern& pattern, int direction, JobRunner* runner = nullptr);
    // findNext with the stored pattern; nothing without one (F3, Shift+F3).
    bool findAgain(int direction, JobRunner* runner = nullptr);
    // Every match into the window's records and list (may be null) as a long
    // job; a summary row ends the list. Returns the number of matches.
    int64_t findAll(const SearchPattern& pattern, JobRunner& runner, FindResultsList* list);
    // True when the last findAll stopped because the document's
    // bytes could not be read (its file was cut short by another program):
    // its count and records end there.
    bool lastScanReadFailed() const { return m_scanReadFailed; }
    // Finds the next match and replaces it at once (an empty replacement
    // deletes it). True when a match was replaced. The runner as for findNext.
    bool replaceNext(const SearchPattern& pattern, const std::vector<uint8_t>& replacement, int direction,
                     JobRunner* runner = nullptr);
    // Replaces every match as one undoable edit, as a long job. Returns the
    // number of matches replaced.
    int64_t replaceAll(const SearchPattern& pattern, const std::vector<uint8_t>& replacement, JobRunner& runner);
    // A click on a result row: selects the match, or warns that it lies
    // outside the document (61481).
    void activateResult(const FindResult& result);

    // Command states: Find and Replace need bytes; Find Next a stored pattern.
    bool canFind() const;
    bool canFindAgain() const { return m_hasStored; }
    const SearchPattern* storedPattern() const { return m_hasStored ? &m_stored : nullptr; }
    const FindResults& results() const { return m_results; }

private:
    // Stores a copy of pattern (unless it is the stored one). False, after
    // telling the user, when the pattern cannot be searched.
    bool storePattern(const SearchPattern& pattern);
    // Steps 1 to 3 of find next with the wrap question and the final
    // message; clears wrapFlag when done.
    bool locate(int direction, bool& wrapFlag, SearchHit& hit, JobRunner* runner);
    // One findRun of the stored pattern (not all), on a delayed job's worker
    // when a runner is given. False when the user cancelled it.
    bool scanOnce(int64_t start, int64_t end, JobRunner* runner, RunResult& result);
    // findRun over document, publishing the share of the range read so far
    // in progress (may be null).
    RunResult scanRun(const DocumentReader& document, int64_t start, int64_t end, const SearchPattern& pattern,
                      bool all, const JobStatus* cancel, JobStatus* progress);
    // Whether a replacement of this length is allowed on this document.
    bool replacementFits(const SearchPattern& pattern, size_t replacementLength) const;
    void releaseResults();
    // Every run of the stored pattern over the whole document, in one pass,
    // to onRun (false stops); status cancels between blocks. False when a
    // read failed.
    bool everyRun(const DocumentReader& document, const JobStatus& status, const BlockScanner::RunHandler& onRun);

    HexEditModel& m_model;
    CProfileFile* m_profile;
    std::unique_ptr<WrapQuestion> m_wrapQuestion;
    SearchPattern m_stored;
    bool m_hasStored = false;
    bool m_scanReadFailed = false;
    bool m_findWrap = false;
    bool m_replaceWrap = false;
    bool m_offsetInHex = true;
    FindResults m_results{this};
    std::function<void(SearchEngine*)> m_released;
    std::function<void(SearchEngine*)> m_dropped;
    // The document as the records last knew it, to tell a reload or a
    // sector change from a save (both repaint everything).
    int64_t m_knownSize = -1;
    int64_t m_knownSector = 0;
};

// The text shown when a pattern is longer than the scan's block.
std::string patternTooLongText();
