#pragma once
// The text editor command: a new, empty text file, opened by the desktop's
// editor for text (xdg-open) or, without xdg-open, by the program $VISUAL
// names. UI thread (it may show a message).

// own
#include "desktop/toolenvironment.h"

// standard
#include <string>
#include <vector>

namespace desktop {

// The command that opens a file, without the file: {xdg-open's path} when
// searchPath has xdg-open; else visual split on blanks (no shell, no quotes)
// with its first word found on searchPath ({} when it names no program).
std::vector<std::string> textEditorCommand(const std::string& searchPath, const std::string& visual);

// Creates a new, empty text file in folder (made private first, when
// missing): "新建文本文档.txt" ("New Text Document.txt" in English), or
// "新建文本文档 (2).txt" and so on when the name is taken, never opening a
// file that exists. False (platform::lastError()
// tells why) when it cannot.
bool createNewTextFile(const std::string& folder, std::string& outPath);

// Creates the file and starts the editor on it, without waiting. Tells the
// user through ShowMessage and returns false when there is no editor (a
// warning; no file is made), the file cannot be made or the editor cannot be
// started (errors with the reason; the unused file is removed).
bool startTextEditor(const ToolEnvironment& session);

}  // namespace desktop
