// own
#include "core/modifyarealist.h"

// standard
#include <algorithm>

void ModifyAreaList::clear()
{
    m_areas.clear();
    m_saved.clear();
}

bool ModifyAreaList::contains(int64_t offset) const
{
    auto it = std::upper_bound(m_areas.begin(), m_areas.end(), offset,
                               [](int64_t value, const ModifyArea& area) { return value < area.start; });
    return it != m_areas.begin() && offset <= std::prev(it)->end;
}

void ModifyAreaList::add(int64_t start, int64_t end, int64_t replaceCount)
{
    const int64_t replaceEnd = start + replaceCount - 1;
    if (end != replaceEnd) {
        // The length changed: ranges behind the edit move with the bytes.
        if (replaceCount > 0)
            cutReplaced(start, replaceEnd, replaceCount);
        if (end == -1)
            return;
        makeRoom(start, end - start + 1);
    }
    merge(start, end);
}

// Cuts start..replaceEnd out of the list; what followed moves back.
void ModifyAreaList::cutReplaced(int64_t start, int64_t replaceEnd, int64_t replaceCount)
{
    for (size_t i = m_areas.size(); i-- > 0;) {
        ModifyArea& area = m_areas[i];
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
            m_areas.erase(m_areas.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Moves what lies at or after start forward by count bytes.
void ModifyAreaList::makeRoom(int64_t start, int64_t count)
{
    for (size_t i = m_areas.size(); i-- > 0;) {
        ModifyArea& area = m_areas[i];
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

void ModifyAreaList::merge(int64_t start, int64_t end)
{
    auto after = std::find_if(m_areas.begin(), m_areas.end(), [&](const ModifyArea& area) { return area.start > start; });
    if (after == m_areas.end()) {
        // A range that starts inside the last one, or right behind it,
        // extends it: ranges never touch.
        if (!m_areas.empty() && start <= m_areas.back().end + 1)
            m_areas.back().end = std::max(m_areas.back().end, end);
        else
            m_areas.push_back({start, end});
        return;
    }
    m_areas.insert(after, {start, end});
    for (size_t i = 0; i + 1 < m_areas.size();) {
        ModifyArea& first = m_areas[i];
        const ModifyArea& second = m_areas[i + 1];
        if (second.start <= first.end + 1) {
            first.end = std::max(first.end, second.end);
            m_areas.erase(m_areas.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
}
