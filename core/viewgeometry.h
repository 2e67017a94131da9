#pragma once
// ViewGeometry: where the hex view puts things. Maps byte offsets to pixels
// and back (hit testing), and computes the scroll ranges, for a given cell
// size (cw x ch), offset width, bytes per line and group. Pure arithmetic,
// no toolkit, so the layout is testable without a window; the widget keeps
// one, refreshed from the settings and font metrics on every paint.
//
// Pixel x values are before horizontal scrolling unless a name says so.

// standard
#include <cstdint>
#include <string>

struct ViewGeometry {
    int cw = 8;        // width of one character cell
    int ch = 18;       // height of one line (text height + 2)
    int digits = 8;    // offset column width in characters: 8 or 16, or more (offsetDigits)
    int bpl = 16;      // bytes per line
    int group = 4;     // bytes per group

    // Zones of a point, left to right.
    enum class Zone { Margin, Offset, Hex, Text };

    int groupGap() const { return cw; }
    int halfGap() const { return cw; }
    int leftMargin() const { return 2 * cw; }
    int groupsPerLine() const { return group > 0 ? bpl / group : bpl; }
    int offsetX() const { return 2 * cw; }
    int separator1X() const { return 2 * cw + digits * cw + cw - 1; }
    int hexX() const { return digits * cw + 4 * cw; }
    int hexWidth() const { return 2 * cw * bpl + (groupsPerLine() - 1) * cw; }
    int separator2X() const { return hexX() + hexWidth() + cw - 1; }
    int textX() const { return hexX() + hexWidth() + 2 * cw; }
    // Width of a group with its gap: the stride of groups in the hex column.
    int groupStride() const { return 2 * cw * group + cw; }

    // x of byte b (0-based in its line) in the hexadecimal or text column.
    int hexByteX(int b) const { return hexX() + 2 * cw * b + (b / group) * cw; }
    int textByteX(int b) const { return textX() + cw * b; }
    int byteColumnX(int b, bool hex) const { return hex ? hexByteX(b) : textByteX(b); }
    int lineToY(int64_t line) const { return static_cast<int>(line * ch); }

    // Scroll ranges and page sizes, in characters and lines.
    int totalChars() const;
    int64_t totalLines(int64_t size) const { return size / bpl + 1; }
    int visibleChars(int clientWidth) const { return cw > 0 ? clientWidth / cw : 0; }
    int visibleLines(int clientHeight) const { return ch > 0 ? clientHeight / ch : 0; }

    Zone zoneAt(int x) const;
    // The byte of a line under x in the hexadecimal column: a point in the
    // gap after the line gives the last byte, one left of it the first.
    int hexByteAt(int x) const;
    int textByteAt(int x) const;
    // True when x lies on the separator between hex and text column, where
    // a drag changes bytes per line.
    bool onColumnSplitter(int x) const;
    // Bytes per line for a column drag to x (whole groups); 0 when the
    // result is outside 1..64 (the drag is then ignored).
    int bytesPerLineForDrag(int x) const;

    // The digits a document's offsets are shown with: the chosen width, or
    // as many as its last offset needs when that does not fit (a 20 GiB file
    // needs 9 hexadecimal digits; 8 would show only the low 32 bits). The
    // offset column, the find results, the status bar and the text export
    // all take their width from here, so they agree for any document.
    static int offsetDigits(int chosen, int64_t lastOffset, bool hex);
    // offset zero-padded to at least digits characters, upper-case
    // hexadecimal or decimal, always the whole value. out holds 24 chars.
    static void formatOffset(char* out, int64_t offset, int digits, bool hex);
    static std::string offsetText(int64_t offset, int digits, bool hex);
};

// Maps line numbers of a document of any size onto the int range of a
// scroll bar: one step per line while lines fit, scaled beyond that.
struct ScrollMapping {
    static constexpr int64_t kMaxSteps = 1 << 30;
    int64_t maxLine = 0;  // last line that can be at the top

    bool scaled() const { return maxLine > kMaxSteps; }
    int maximum() const { return static_cast<int>(scaled() ? kMaxSteps : maxLine); }
    int toValue(int64_t line) const;
    int64_t toLine(int value) const;
};
