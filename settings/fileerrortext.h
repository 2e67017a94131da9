#pragma once
// Telling the user why a file could not be read or written, in the
// interface's language: the program's own refusals (a FIFO, a device, a
// folder, a file removed behind its back) from the string table, anything
// else in the system's words (in English, the C library's English ones,
// whatever the locale's language).

// standard
#include <string>

// The reason for error (an errno or a platform::FileError).
std::string fileErrorText(int error);

// True for the errors that refuse what a path names (a folder, a FIFO, a
// device, a socket) rather than report a failed call.
bool isKindRefusal(int error);

// When error refuses what path names, shows 61602 ("cannot write path: it is
// a ..., only regular files are replaced") as an Error and returns true;
// otherwise shows nothing and returns false, and the caller reports its own
// message.
bool reportRefusedTarget(const std::string& path, int error);
