// own
#include "core/changewatch.h"

// standard
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace changewatch {

namespace {

// Each model has a stop call and owned stops, the notes gathered since the last notice, the extent
// of the notice being sent, and a pending typed extent (-1 when none), plus the typing-commit
// flag.
struct State {
    std::function<void()> stop;
    std::vector<std::pair<const void*, std::function<void()>>> ownedStops;  // readers beside the first
    Notes notes;
    ChangeExtent notice;
    int64_t expectedRemoved = -1;
    int64_t expectedInserted = -1;
    bool committingTyping = false;
};

std::mutex& tableLock()
{
    static std::mutex lock;
    return lock;
}

std::unordered_map<const HexEditModel*, State>& table()
{
    static std::unordered_map<const HexEditModel*, State> states;
    return states;
}

// Every access runs under the table lock. operator[] creates a default State for a model not yet
// seen, so even a read adds an entry that stays until forget.
template <typename Use>
auto withState(const HexEditModel& model, Use&& use)
{
    std::lock_guard<std::mutex> guard(tableLock());
    return use(table()[&model]);
}

}  // namespace

void setBeforeChange(const HexEditModel& model, std::function<void()> stop)
{
    withState(model, [&](State& s) { s.stop = std::move(stop); });
}

void setBeforeChange(const HexEditModel& model, const void* owner, std::function<void()> stop)
{
    withState(model, [&](State& s) {
        auto& stops = s.ownedStops;
        // Any earlier entry of owner is removed first, so each owner has at most one stop; an
        // empty stop only removes.
        stops.erase(std::remove_if(stops.begin(), stops.end(), [owner](const auto& entry) { return entry.first == owner; }),
                    stops.end());
        if (stop)
            stops.emplace_back(owner, std::move(stop));
    });
}

void beforeChange(const HexEditModel& model)
{
    // Called without the lock held: stopping waits for the reader's thread.
    std::vector<std::function<void()>> stops;
    {
        std::lock_guard<std::mutex> guard(tableLock());
        // find, unlike withState, creates no entry for a model never registered. The calls are
        // copied so that they run after the lock is released: the main stop first, then the owned
        // ones in the order they were added.
        auto it = table().find(&model);
        if (it == table().end())
            return;
        if (it->second.stop)
            stops.push_back(it->second.stop);
        for (const auto& entry : it->second.ownedStops)
            stops.push_back(entry.second);
    }
    for (const std::function<void()>& stop : stops)
        stop();
}

void noteExtent(const HexEditModel& model, int64_t first, int64_t removed, int64_t inserted)
{
    withState(model, [&](State& s) {
        Notes& n = s.notes;
        // A negative value marks the notes inexact until the next beginNotice. Later exact notes
        // still widen the extent but never set exact again.
        if (first < 0 || removed < 0 || inserted < 0) {
            n.any = true;
            n.exact = false;
            return;
        }
        if (!n.any) {
            // The first note is taken as it is: first 10, removed 2, inserted 5 gives {10, 12,
            // 15}.
            n = {true, true, {first, first + removed, first + inserted}};
            return;
        }
        // This change follows the ones noted: the unchanged rest begins where
        // both leave the bytes alone, behind this change and behind the
        // earlier ones moved by this one.
        const int64_t earlierShift = n.extent.newEnd - n.extent.oldEnd;
        const int64_t shift = inserted - removed;
        const int64_t newEnd = std::max(first + inserted, n.extent.newEnd + shift);
        n.extent.first = std::min(n.extent.first, first);
        n.extent.newEnd = newEnd;
        // oldEnd is derived so that newEnd - oldEnd stays the sum of all shifts noted.
        n.extent.oldEnd = newEnd - earlierShift - shift;
    });
}

void expectExtent(const HexEditModel& model, int64_t removed, int64_t inserted)
{
    withState(model, [&](State& s) {
        s.expectedRemoved = removed;
        s.expectedInserted = inserted;
    });
}

void noteChanged(const HexEditModel& model, int64_t first, int64_t last)
{
    int64_t removed = -1;
    int64_t inserted = -1;
    if (last != -1) {
        // A change in place removes and inserts the same count: first 4, last 7 gives 4 and 4.
        removed = inserted = last - first + 1;
    } else {
        withState(model, [&](State& s) {
            // exchange resets the expectation, so each expectExtent serves one call. Without one,
            // -1 reaches noteExtent and the notes become inexact.
            removed = std::exchange(s.expectedRemoved, -1);
            inserted = std::exchange(s.expectedInserted, -1);
        });
    }
    noteExtent(model, first, removed, inserted);
}

Notes notes(const HexEditModel& model)
{
    return withState(model, [](State& s) { return s.notes; });
}

void setNotes(const HexEditModel& model, const Notes& notes)
{
    withState(model, [&](State& s) { s.notes = notes; });
}

void setCommittingTyping(const HexEditModel& model, bool committing)
{
    withState(model, [&](State& s) { s.committingTyping = committing; });
}

bool committingTyping(const HexEditModel& model)
{
    return withState(model, [](State& s) { return s.committingTyping; });
}

void beginNotice(const HexEditModel& model)
{
    withState(model, [](State& s) {
        // The notice is exact only when something was noted and every note was exact; otherwise
        // its first is -1. The notes start over for the next notice.
        s.notice = s.notes.any && s.notes.exact ? s.notes.extent : ChangeExtent();
        s.notes = Notes();
    });
}

void endNotice(const HexEditModel& model)
{
    withState(model, [](State& s) { s.notice = ChangeExtent(); });
}

ChangeExtent noticeExtent(const HexEditModel& model)
{
    return withState(model, [](State& s) { return s.notice; });
}

void forget(const HexEditModel& model)
{
    std::lock_guard<std::mutex> guard(tableLock());
    // After erasing, any later call for the same model creates a fresh entry through withState.
    table().erase(&model);
}

}  // namespace changewatch
