// own
#include "settings/windowplacement.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

namespace {

const char* const kSection = profile::SEC_WINPOS_CFG;

int32_t readInt(const CProfileFile& profile, const char* key, int32_t defaultValue)
{
    // Only the low 32 bits are kept and read as signed, so a stored 4294967295 reads as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(profile.GetInt(kSection, key, defaultValue)));
}

}  // namespace

WindowPlacement readWindowPlacement(const CProfileFile& profile)
{
    WindowPlacement placement;
    // Default 1: without a stored value the window opens maximised.
    placement.maximised = readInt(profile, "ismax", 1) != 0;
    WindowRect& rect = placement.rect;
    rect.left = readInt(profile, "left", 0);
    rect.top = readInt(profile, "top", 0);
    rect.right = readInt(profile, "right", 600);
    rect.bottom = readInt(profile, "bottom", 400);
    // 64-bit arithmetic: hand-edited edges may be anywhere in 32 bits.
    if (int64_t(rect.right) <= int64_t(rect.left))
        rect.right = static_cast<int32_t>(int64_t(rect.left) + 600 > INT32_MAX ? INT32_MAX : rect.left + 600);
    if (int64_t(rect.bottom) <= int64_t(rect.top))
        rect.bottom = static_cast<int32_t>(int64_t(rect.top) + 400 > INT32_MAX ? INT32_MAX : rect.top + 400);
    return placement;
}

WindowRect correctedWindowRect(WindowRect rect)
{
    if (rect.left < 0 || rect.left >= 1024)
        rect.left = 0;
    if (rect.top < 0 || rect.top >= 1024)
        rect.top = 0;
    // Width and height are taken after the left and top corrections: {1500, 0, 1800, 400} gets
    // left 0, then width 1800 is too wide, so right becomes 600.
    int64_t width = int64_t(rect.right) - rect.left;
    int64_t height = int64_t(rect.bottom) - rect.top;
    if (width < 1 || width > 1023)
        rect.right = 600;
    if (height < 1 || height > 1023)
        rect.bottom = 400;
    return rect;
}

void writeWindowPlacement(CProfileFile& profile, WindowShowState state, const WindowRect& screenRect)
{
    if (state != WindowShowState::Normal) {
        profile.SetInt(kSection, "ismax", 1);
        // The stored edges are left as the last normal close wrote them.
        return;
    }
    WindowRect rect = correctedWindowRect(screenRect);
    profile.SetInt(kSection, "left", rect.left);
    profile.SetInt(kSection, "top", rect.top);
    profile.SetInt(kSection, "right", rect.right);
    profile.SetInt(kSection, "bottom", rect.bottom);
    profile.SetInt(kSection, "ismax", 0);
}
