#pragma once
// The system clipboard as the hex view uses it: plain text only. The program
// keeps its text as bytes in the editor's code page (GBK by default, see
// platform/codepage.h); the clipboard holds Unicode text, converted on the
// way in and out. UI thread only (QClipboard).

// standard
#include <cstdint>
#include <string>

// Empties the clipboard and stores text (code-page bytes; the text ends at
// its first NUL). False when the program has no clipboard.
bool putClipboardText(const std::string& text);

// The size in code-page bytes of the text on the clipboard, without a
// terminating NUL. False when the clipboard holds no text.
bool clipboardTextSize(int64_t& size);

// Whether the clipboard holds text; cheap enough for command states.
bool clipboardHasText();

// The clipboard's text in the code page, at most maxBytes - 1 bytes (room for
// the NUL the caller's buffer would end with). Empty when there is none.
std::string getClipboardText(int64_t maxBytes);
