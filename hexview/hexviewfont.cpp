// own
#include "hexview/hexviewfont.h"
#include "settings/globalsettings.h"

// Qt
#include <QFontDatabase>
#include <QStringList>

// standard
#include <array>
#include <optional>

namespace {

std::optional<QFont>& fontSlot()
{
    static std::optional<QFont> font;
    return font;
}

QFont makeFont()
{
    const GlobalSettings& settings = globalSettings();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setFamilies({QStringLiteral("Courier New"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                      QStringLiteral("WenQuanYi Micro Hei Mono")});
    font.setFixedPitch(true);
    font.setPixelSize(std::max(6, settings.fontSize));
    font.setWeight(settings.isBold != 0 ? QFont::DemiBold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Whole-pixel advances keep the columns of a long line aligned.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace

const QFont& hexViewFont()
{
    // A settings change made elsewhere (the settings dialog) is picked up here.
    const GlobalSettings& settings = globalSettings();
    const QFont::Weight weight = settings.isBold != 0 ? QFont::DemiBold : QFont::Normal;
    if (!fontSlot() || fontSlot()->pixelSize() != std::max(6, settings.fontSize) || fontSlot()->weight() != weight)
        fontSlot() = makeFont();
    return *fontSlot();
}

void rebuildHexViewFont() { fontSlot() = makeFont(); }

int nextFontSize(int current, bool larger)
{
    static constexpr std::array<int, 6> kSizes = {14, 16, 18, 20, 22, 24};
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        if (kSizes[i] != current)
            continue;
        if (larger)
            return i + 1 < kSizes.size() ? kSizes[i + 1] : current;
        return i > 0 ? kSizes[i - 1] : current;
    }
    // A size set by hand: larger keeps it, smaller starts again from the top.
    return larger ? current : kSizes.back();
}
