#pragma once
// The View menu's "Text Encoding" entries: one checkable entry per encoding
// of core/textencoding, checked for the hex view in front. Choosing one sets
// that view's text column (and its typing and find as text) and is
// remembered in global.ini (SEC_TEXTENCODING_CFG) as the encoding of views
// opened later. UI thread only.

// standard
#include <functional>

class HexEditCtrl;
class QMenu;

namespace textencodingmenu {

// Reads the remembered encoding: views made from now on start with it.
void loadSettings();

// Fills menu afresh each time it opens; activeView answers the hex view in
// front, or null.
void attach(QMenu* menu, std::function<HexEditCtrl*()> activeView);

}  // namespace textencodingmenu
