// own
#include "core/modifyarealist.h"

// standard
#include <algorithm>

namespace {

// Cuts start..replaceEnd out of areas; what followed moves back.
void cutReplaced(std::vector<ModifyArea>& areas, int64_t start, int64_t replaceEnd, int64_t replaceCount)
{
    for (size_t i = areas.size(); i-- > 0;) {
        ModifyArea& area = areas[i];
        if (area.end < start)
            break;
        if (area.start > replaceEnd)
            area.start -= replaceCount;
        else if (area.start >= start)
            area.start = start;
        if (area.end > replaceEnd)
            area.end -= replaceCount;
        else
            area.end = start - 1;
        if (area.start > area.end)
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Moves what lies at or after start forward by count bytes.
void makeRoom(std::vector<ModifyArea>& areas, int64_t start, int64_t count)
{
    for (size_t i = areas.size(); i-- > 0;) {
        ModifyArea& area = areas[i];
        if (area.start >= start) {
            area.start += count;
            area.end += count;
        } else if (area.end < start) {
            break;
        } else {
            area.end += count;
        }
    }
}

// Joins every overlapping or touching neighbour pair.
void joinNeighbours(std::vector<ModifyArea>& areas)
{
    size_t kept = 0;
    for (size_t i = 1; i < areas.size(); ++i) {
        if (areas[i].start <= areas[kept].end + 1)
            areas[kept].end = std::max(areas[kept].end, areas[i].end);
        else
            areas[++kept] = areas[i];
    }
    if (!areas.empty())
        areas.resize(kept + 1);
}

// The list split for a batch: head holds the ranges before the current
// change, in order; tail holds those behind it in reverse order, stored
// less a common shift so that moving all of them costs nothing. A change
// works on a small window taken from the end of head and the back of tail.
class Batch {
public:
    Batch(std::vector<ModifyArea>& areas, bool& mayTouch)
        : m_areas(areas), m_mayTouch(mayTouch), m_head(std::move(areas))
    {
    }
    // Room for count more changes behind the ones the list holds.
    void reserve(size_t count) { m_tail.reserve(m_head.size() + count); }
    ~Batch()
    {
        m_head.reserve(m_head.size() + m_tail.size());
        for (size_t i = m_tail.size(); i-- > 0;)
            m_head.push_back(actual(m_tail[i]));
        m_areas = std::move(m_head);
    }

    void apply(const ModifyAreaList::Change& change)
    {
        const int64_t start = change.start;
        const int64_t end = change.end;
        const int64_t replaceCount = change.replaceCount;
        const int64_t replaceEnd = start + replaceCount - 1;
        takeWindow(start, replaceEnd);
        if (end != replaceEnd) {
            if (replaceCount > 0) {
                cutReplaced(m_window, start, replaceEnd, replaceCount);
                m_shift -= replaceCount;
            }
            if (end == -1) {
                // A deletion may leave ranges touching anywhere behind it.
                m_joined = false;
                m_mayTouch = true;
                putWindowBack(start);
                return;
            }
            makeRoom(m_window, start, end - start + 1);
            m_shift += end - start + 1;
        }
        merge(start, end);
        putWindowBack(start);
    }

private:
    ModifyArea actual(const ModifyArea& stored) const { return {stored.start + m_shift, stored.end + m_shift}; }

    // Everything a change at start..replaceEnd can move other than by the
    // common shift, or join with.
    void takeWindow(int64_t start, int64_t replaceEnd)
    {
        m_window.clear();
        size_t first = m_head.size();
        while (first > 0 && m_head[first - 1].end >= start - 1)
            --first;
        m_window.assign(m_head.begin() + static_cast<std::ptrdiff_t>(first), m_head.end());
        m_head.resize(first);
        while (!m_tail.empty() && m_tail.back().start + m_shift <= replaceEnd + 1) {
            m_window.push_back(actual(m_tail.back()));
            m_tail.pop_back();
        }
    }

    void putWindowBack(int64_t start)
    {
        size_t split = 0;
        while (split < m_window.size() && m_window[split].start < start)
            ++split;
        m_head.insert(m_head.end(), m_window.begin(), m_window.begin() + static_cast<std::ptrdiff_t>(split));
        for (size_t i = m_window.size(); i-- > split;)
            m_tail.push_back({m_window[i].start - m_shift, m_window[i].end - m_shift});
        m_window.clear();
    }

    void merge(int64_t start, int64_t end)
    {
        auto after = std::find_if(m_window.begin(), m_window.end(), [&](const ModifyArea& area) { return area.start > start; });
        if (after == m_window.end() && m_tail.empty()) {
            // A range that starts inside the last one, or right behind it,
            // extends it: ranges never touch.
            if (!m_window.empty() && start <= m_window.back().end + 1)
                m_window.back().end = std::max(m_window.back().end, end);
            else if (m_window.empty() && !m_head.empty() && start <= m_head.back().end + 1)
                m_head.back().end = std::max(m_head.back().end, end);
            else
                m_window.push_back({start, end});
            return;
        }
        m_window.insert(after, {start, end});
        if (m_joined) {
            // Ranges outside the window neither touch each other nor it.
            joinNeighbours(m_window);
            return;
        }
        // Touching ranges left by deletions are joined across the list.
        std::vector<ModifyArea> all = std::move(m_head);
        all.reserve(all.size() + m_window.size() + m_tail.size());
        all.insert(all.end(), m_window.begin(), m_window.end());
        for (size_t i = m_tail.size(); i-- > 0;)
            all.push_back(actual(m_tail[i]));
        joinNeighbours(all);
        m_tail.clear();
        m_shift = 0;
        m_head.clear();
        m_window = std::move(all);
        m_joined = true;
        m_mayTouch = false;
    }

    std::vector<ModifyArea>& m_areas;
    bool& m_mayTouch;
    std::vector<ModifyArea> m_head;
    std::vector<ModifyArea> m_window;
    std::vector<ModifyArea> m_tail;
    int64_t m_shift = 0;
    bool m_joined = false;  // no two ranges touch
};

} // namespace

void ModifyAreaList::clear()
{
    m_areas.clear();
    m_saved.clear();
    m_mayTouch = false;
}

bool ModifyAreaList::contains(int64_t offset) const
{
    auto it = std::upper_bound(m_areas.begin(), m_areas.end(), offset,
                               [](int64_t value, const ModifyArea& area) { return value < area.start; });
    return it != m_areas.begin() && offset <= std::prev(it)->end;
}

void ModifyAreaList::add(int64_t start, int64_t end, int64_t replaceCount)
{
    Batch batch(m_areas, m_mayTouch);
    batch.apply({start, end, replaceCount});
}

void ModifyAreaList::addAll(const std::vector<Change>& changes)
{
    Batch batch(m_areas, m_mayTouch);
    batch.reserve(changes.size());
    for (const Change& change : changes)
        batch.apply(change);
}

ModifyAreaList::Before ModifyAreaList::before(int64_t first, int64_t last) const
{
    Before before;
    before.total = m_areas.size();
    before.mayTouch = m_mayTouch;
    size_t from = 0;
    size_t to = m_areas.size();
    // A write joins touching ranges anywhere in the list: while a deletion
    // may have left some, the whole list is kept.
    if (!m_mayTouch) {
        from = static_cast<size_t>(std::lower_bound(m_areas.begin(), m_areas.end(), first - 1,
                                                    [](const ModifyArea& area, int64_t value) { return area.end < value; })
                                   - m_areas.begin());
        to = static_cast<size_t>(std::upper_bound(m_areas.begin(), m_areas.end(), last + 1,
                                                  [](int64_t value, const ModifyArea& area) { return value < area.start; })
                                 - m_areas.begin());
        to = std::max(from, to);
    }
    before.at = from;
    before.ranges.assign(m_areas.begin() + static_cast<std::ptrdiff_t>(from),
                         m_areas.begin() + static_cast<std::ptrdiff_t>(to));
    return before;
}

ModifyAreaList::Undo ModifyAreaList::changeSince(Before before, int64_t shift) const
{
    Undo undo;
    undo.at = before.at;
    const size_t behind = before.total - before.at - before.ranges.size();
    undo.count = m_areas.size() - behind - before.at;
    undo.shift = shift;
    undo.replaced = std::move(before.ranges);
    undo.mayTouch = before.mayTouch;
    return undo;
}

void ModifyAreaList::takeBack(const Undo& undo)
{
    if (undo.at + undo.count > m_areas.size())
        return;  // not the list the change left: nothing sound to do
    const size_t behind = undo.at + undo.replaced.size();
    const auto first = m_areas.begin() + static_cast<std::ptrdiff_t>(undo.at);
    m_areas.erase(first, first + static_cast<std::ptrdiff_t>(undo.count));
    m_areas.insert(m_areas.begin() + static_cast<std::ptrdiff_t>(undo.at), undo.replaced.begin(),
                   undo.replaced.end());
    for (size_t i = behind; i < m_areas.size(); ++i) {
        m_areas[i].start -= undo.shift;
        m_areas[i].end -= undo.shift;
    }
    m_mayTouch = undo.mayTouch;
}
