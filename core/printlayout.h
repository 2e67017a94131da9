#pragma once
// PrintLayout: how a printed copy of a document, or of a selection in it, is
// cut into pages. A page has a header strip (the title and the date) as high
// as one line of the title's text, a footer strip (the page number) as high,
// and between them, 5 units clear of each, the data area that takes whole
// lines of the hex view. Pages hold consecutive lines of the document: the
// line of the range's first byte starts page 1 and the line of its last byte
// ends the last page; a range of no bytes is one line (the empty document's
// offset column). All sizes are in the units of the printing device.

// standard
#include <cstdint>
#include <string>

class PrintLayout {
public:
    // The bytes to print: first and count (count 0: nothing but one line of
    // offsets at first). bpl: bytes per line, pageHeight: the drawable
    // height of a page, titleHeight: the height of one line of the title's
    // text, lineHeight: the hex view's line height in the print font.
    PrintLayout(int64_t first, int64_t count, int bpl, int pageHeight, int titleHeight, int lineHeight);

    int64_t firstByte() const { return m_first; }
    // Last byte printed; firstByte() - 1 when there is none.
    int64_t lastByte() const { return m_first + m_count - 1; }
    // Document line (from 0) of the first printed line.
    int64_t firstLine() const { return m_firstLine; }
    int64_t lineCount() const { return m_lineCount; }
    // Whole lines the data area holds, at least 1.
    int linesPerPage() const { return m_linesPerPage; }
    // ceil(lineCount / linesPerPage), at least 1.
    int64_t pageCount() const;
    // Pages are numbered from 1. The document line at the top of page, and
    // how many lines the page shows (fewer on the last page).
    int64_t pageFirstLine(int64_t page) const;
    int pageLines(int64_t page) const;

    // Where things go on the page, from its top edge.
    int headerBarY() const { return m_titleHeight; }
    int dataTop() const { return m_titleHeight + 5; }
    int dataBottom() const { return m_pageHeight - m_titleHeight - 5; }
    int footerTop() const { return m_pageHeight - m_titleHeight; }
    int footerBarY() const { return m_pageHeight - m_titleHeight - 3; }
    static constexpr int kBarHeight = 3;

private:
    int64_t m_first;
    int64_t m_count;
    int m_pageHeight;
    int m_titleHeight;
    int64_t m_firstLine;
    int64_t m_lineCount;
    int m_linesPerPage;
};

// The header's date of the moment seconds (since 1970, UTC) in the local
// time zone, "%Y/%m/%d"; empty when the system cannot convert it.
std::string printDateText(int64_t seconds);
// The footer's text for page of pageCount.
std::string printPageText(int64_t page, int64_t pageCount);
