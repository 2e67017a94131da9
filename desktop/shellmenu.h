#pragma once
// The "add Dravik to the context menu" setting on a freedesktop desktop: a
// handful of small files in the user's own folders, each calling dravik-open
// (open the chosen files, or compare two):
// - applications/dravik-open.desktop: the "open with" entry for any file
//   (application/octet-stream, which every file type inherits), with the
//   action "Compare with Dravik"; hidden from the application menus, since it
//   needs files to do anything;
// - kio/servicemenus/dravik-open.desktop and dravik-compare.desktop: the
//   context menu of KDE's file manager (the compare entry only with two
//   files chosen);
// - nemo/actions/dravik-open.nemo_action and dravik-compare.nemo_action;
// - nautilus/scripts/ and, in the config folder, caja/scripts/: the scripts
//   "Open with Dravik" and "Compare with Dravik" ("用 Dravik 打开" and
//   "用 Dravik 比较" in Chinese).
// The names the first three kinds show are written in both languages (Name=
// English, Name[zh_CN]= Chinese): the file manager picks by the desktop's
// language. A script's name is its menu entry, in one language only: the
// interface's at registration.
// Every file carries kShellMenuMarker. A file of the same name that does not
// carry it is the user's own: it is neither overwritten nor removed. Nothing
// is ever written outside these folders, nor any file edited that this
// registration did not make.

// own
#include "resources/uilanguage.h"

// standard
#include <string>
#include <vector>

namespace desktop {

// The line every written file holds (a key of the file's group, or a comment
// in a script).
extern const char kShellMenuMarker[];

// The user's folders the files go to. An empty one takes nothing.
struct ShellMenuPlaces {
    std::string dataHome;    // $XDG_DATA_HOME, else ~/.local/share
    std::string configHome;  // $XDG_CONFIG_HOME, else ~/.config
    std::string searchPath;  // $PATH, where update-desktop-database is looked for

    // This session's folders (relative XDG values are ignored, as the
    // base-directory rules ask).
    static ShellMenuPlaces current();
};

struct ShellMenuFile {
    std::string path;
    std::string content;
    bool executable = false;  // scripts, and KDE's service menus, must be
};

// The files that call the helper at openProgram (an absolute path), the
// scripts named in language.
std::vector<ShellMenuFile> shellMenuFiles(const std::string& openProgram, const ShellMenuPlaces& places,
                                          UiLanguage language = uiLanguage());

struct ShellMenuResult {
    int written = 0;
    int removed = 0;
    int leftAlone = 0;  // the user's own files of the same names
    int failed = 0;
    // The desktop's cache of its applications was asked to be rebuilt.
    bool cacheRefreshed = false;
};

// on: writes every file, the scripts named in language (making its folder
// when missing), and removes the marked scripts of the other language's
// names, left by a registration before the user switched languages; off:
// removes every file of either language's names that carries the marker.
// Afterwards the desktop's cache of applications is refreshed when
// update-desktop-database is found (not waited for; nothing happens without
// it).
ShellMenuResult registerShellMenu(bool on, const std::string& openProgram, const ShellMenuPlaces& places,
                                  UiLanguage language = uiLanguage());

// One argument of a desktop entry's Exec key, quoted and escaped as the
// desktop entry rules ask (reserved characters, then the string escapes, and
// '%' doubled), so that any path arrives as one argument.
std::string desktopExecArgument(const std::string& argument);
// One word for a POSIX shell (also how Nemo splits its Exec key): in single
// quotes, a quote inside written as '\''.
std::string shellWord(const std::string& argument);

}  // namespace desktop
