#pragma once
// The main window's placement in global.ini (section SEC_WINPOS_CFG: ismax,
// left, top, right, bottom): what the main frame reads before it is first
// shown and writes when it closes. Pure functions over a CProfileFile, so the
// rules are tested without a window. UI thread only.

// own
class CProfileFile;

// standard
#include <cstdint>

// A window rectangle in screen pixels; right and bottom are exclusive edges.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
    bool maximised = true;
    WindowRect rect{0, 0, 600, 400};
};

enum class WindowShowState { Normal, Maximised, Minimised };

// Reads the five keys (defaults: ismax 1, left 0, top 0, right 600,
// bottom 400). A stored rectangle without area (right <= left or
// bottom <= top, which the close-time corrections can produce) is given a
// width of 600 or a height of 400 from its left or top edge, so the window
// never opens with no size.
WindowPlacement readWindowPlacement(const CProfileFile& profile);

// The corrections applied before a normal window's rectangle is stored: a
// left or top edge below 0 or at 1024 or more becomes 0; then a width not in
// 1..1023 sets the right edge to 600 and a height not in 1..1023 sets the
// bottom edge to 400.
WindowRect correctedWindowRect(WindowRect rect);

// Writes the placement at close. A maximised or minimised window writes only
// ismax = 1 and leaves the stored edges as they are; a normal one writes the
// corrected left, top, right, bottom and then ismax = 0.
void writeWindowPlacement(CProfileFile& profile, WindowShowState state, const WindowRect& screenRect);
