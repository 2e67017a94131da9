#pragma once
// changewatch: what a reader that works beside a document's thread without a
// modal display (the data summary's worker) needs from the document's model,
// beyond the listener's notices:
// - a call that stops the reader, which the model makes before anything
//   changes its pieces, records or source, so that a DocumentReader in use
//   never meets a chain being changed (typed bytes not yet committed change
//   nothing such a reader reads);
// - the exact extent of the change a notice reports (the bytes first..oldEnd-1
//   became first..newEnd-1 and everything behind them moved by newEnd -
//   oldEnd), so that figures kept per range are shifted, not counted again.
// The state is kept per model beside it, so the model's header stays as it is.
//
// Threads: the model's thread; the table itself is safe from any thread.

// standard
#include <cstdint>
#include <functional>

class HexEditModel;

// The bytes first..oldEnd-1 became first..newEnd-1; first -1 when the change
// was not one stretch known exactly (a listener then counts from first on).
struct ChangeExtent {
    int64_t first = -1;
    int64_t oldEnd = -1;
    int64_t newEnd = -1;
    bool exact() const { return first >= 0; }
};

namespace changewatch {

// The reader's stop call (empty: none); made before every change.
void setBeforeChange(const HexEditModel& model, std::function<void()> stop);
// Another reader's stop call, kept under owner (empty stop: removed); made
// after the one above, before every change.
void setBeforeChange(const HexEditModel& model, const void* owner, std::function<void()> stop);
void beforeChange(const HexEditModel& model);

// What the model and its records note as they change the bytes: removed
// bytes at first gave way to inserted ones (-1: not known exactly). Notes
// compose until the model's next notice.
void noteExtent(const HexEditModel& model, int64_t first, int64_t removed, int64_t inserted);
// The next noteChange(first, -1) of the model: removed bytes at first gave
// way to inserted ones (typing, which knows; without this it is not exact).
void expectExtent(const HexEditModel& model, int64_t removed, int64_t inserted);
// The model's noteChange: notes first..last (last -1: what expectExtent said).
void noteChanged(const HexEditModel& model, int64_t first, int64_t last);

// The notes since the last notice, to be set aside and put back around a
// step whose own notes say less than its caller knows (a record's replay).
struct Notes {
    bool any = false;
    bool exact = true;
    ChangeExtent extent;
};
Notes notes(const HexEditModel& model);
void setNotes(const HexEditModel& model, const Notes& notes);
// While typed bytes become a record: the listener has seen them already.
void setCommittingTyping(const HexEditModel& model, bool committing);
bool committingTyping(const HexEditModel& model);

// The model's notice: the notes become the extent of the notice being sent
// (beginNotice) and are cleared; endNotice when the listener has it.
void beginNotice(const HexEditModel& model);
void endNotice(const HexEditModel& model);
// For a listener, during its edited() call: the exact extent of the notice.
ChangeExtent noticeExtent(const HexEditModel& model);

// The model is going: its entry is dropped.
void forget(const HexEditModel& model);

}  // namespace changewatch
