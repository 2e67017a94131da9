// own
#include "core/printlayout.h"
#include "platform/process.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// standard
#include <algorithm>
#include <cstdio>

// Negative first and count are raised to 0 before anything is derived. For example, first 20,
// count 40 and bpl 16 give firstLine 1, lastByte 59 and lineCount 59/16 - 1 + 1 = 3.
PrintLayout::PrintLayout(int64_t first, int64_t count, int bpl, int pageHeight, int titleHeight, int lineHeight)
    : m_first(std::max<int64_t>(0, first)),
      m_count(std::max<int64_t>(0, count)),
      m_pageHeight(pageHeight),
      m_titleHeight(titleHeight)
{
    // At least 1, so the divisions below never divide by zero.
    bpl = std::max(1, bpl);
    m_firstLine = m_first / bpl;
    m_lineCount = m_count == 0 ? 1 : lastByte() / bpl - m_firstLine + 1;
    const int dataHeight = dataBottom() - dataTop();
    // A page too small for one line still prints one per page rather than none.
    m_linesPerPage = lineHeight > 0 ? std::max(1, dataHeight / lineHeight) : 1;
}

// Rounds up: 3 lines at 2 per page give (3 + 1) / 2 = 2 pages. An empty layout still counts as one
// page.
int64_t PrintLayout::pageCount() const { return std::max<int64_t>(1, (m_lineCount + m_linesPerPage - 1) / m_linesPerPage); }

int64_t PrintLayout::pageFirstLine(int64_t page) const { return m_firstLine + (page - 1) * m_linesPerPage; }

int PrintLayout::pageLines(int64_t page) const
{
    const int64_t before = (page - 1) * m_linesPerPage;
    // The clamp gives the last page only the remainder and a page past the end 0 lines. With 3
    // lines at 2 per page, page 2 has before 2 and shows 1 line, and page 3 shows 0.
    return int(std::clamp<int64_t>(m_lineCount - before, 0, m_linesPerPage));
}

std::string printDateText(int64_t seconds)
{
    platform::LocalTime time;
    if (!platform::localTime(seconds, time))
        return std::string();
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", time.year, time.month, time.day);
    return text;
}

std::string printPageText(int64_t page, int64_t pageCount)
{
    return formatStringId(msg::PrintPageNumber, page, pageCount);
}
