#pragma once
// The one font of every hex view and ruler: "Courier New" asked for first,
// the best installed monospace family after it, and a Chinese monospace
// family named for the ruler's and text column's Chinese characters. Its
// pixel height is the FontSize setting, weight 600 when IsBold is set.
// Made on first use and again whenever FontSize or IsBold no longer match
// it (the settings dialog, the font-size commands). UI thread only.

// Qt
#include <QFont>

const QFont& hexViewFont();
// Makes the font again from the current settings.
void rebuildHexViewFont();
// The font sizes the larger/smaller commands step through.
int nextFontSize(int current, bool larger);
