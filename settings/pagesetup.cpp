// own
#include "settings/pagesetup.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

// standard
#include <algorithm>

namespace {

constexpr int kMaxLength = 100000;  // one metre

int readLength(const CProfileFile& profile, const char* key)
{
    // The default -1 makes a missing key read as not chosen, like a negative value or one over
    // 100000 (one metre in hundredths of a millimetre).
    const int64_t value = profile.GetInt(profile::SEC_PAGESETUP_CFG, key, -1);
    return value >= 0 && value <= kMaxLength ? int(value) : -1;
}

}  // namespace

PageSetup PageSetup::load(const CProfileFile& profile)
{
    PageSetup setup;
    const int64_t paper = profile.GetInt(profile::SEC_PAGESETUP_CFG, "Paper", -1);
    // Only paper numbers 0 to 999 are kept; a missing or other value becomes -1.
    setup.paper = paper >= 0 && paper < 1000 ? int(paper) : -1;
    // Width and height cannot be -1: a missing or absurd length becomes 0.
    setup.paperWidth = std::max(0, readLength(profile, "PaperWidth"));
    setup.paperHeight = std::max(0, readLength(profile, "PaperHeight"));
    setup.landscape = profile.GetInt(profile::SEC_PAGESETUP_CFG, "Landscape", 0) != 0;
    // Margins keep -1, so hasMargins() is false when any one of the four is missing or out of
    // range.
    setup.marginLeft = readLength(profile, "MarginLeft");
    setup.marginTop = readLength(profile, "MarginTop");
    setup.marginRight = readLength(profile, "MarginRight");
    setup.marginBottom = readLength(profile, "MarginBottom");
    return setup;
}

void PageSetup::save(CProfileFile& profile) const
{
    const char* section = profile::SEC_PAGESETUP_CFG;
    // Every field is written, -1 included, so load() reads an unset field back as not chosen; the
    // results of SetInt are not checked.
    profile.SetInt(section, "Paper", paper);
    profile.SetInt(section, "PaperWidth", paperWidth);
    profile.SetInt(section, "PaperHeight", paperHeight);
    profile.SetInt(section, "Landscape", landscape ? 1 : 0);
    profile.SetInt(section, "MarginLeft", marginLeft);
    profile.SetInt(section, "MarginTop", marginTop);
    profile.SetInt(section, "MarginRight", marginRight);
    profile.SetInt(section, "MarginBottom", marginBottom);
}
