// own
#include "desktop/shellmenu.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/replacefile.h"

// standard
#include <set>

namespace desktop {

const char kShellMenuMarker[] = "X-Dravik-ShellMenu=1";

namespace {

// A menu entry's name in both languages.
struct EntryName {
    const char* chinese;
    const char* english;

    const char* in(UiLanguage language) const { return language == UiLanguage::English ? english : chinese; }
};

const EntryName kOpenName{"用 Dravik 打开", "Open with Dravik"};
const EntryName kCompareName{"用 Dravik 比较", "Compare with Dravik"};
const EntryName kGenericName{"十六进制编辑器", "Hex Editor"};
// Our files are a few hundred bytes; anything larger is not one of them.
const int64_t kLargestOwnFile = 64 * 1024;

// An absolute XDG folder from the environment, else home/fallback; "" when
// neither is known.
std::string baseFolder(const char* variable, const std::string& home, const char* fallback)
{
    const std::string value = platform::environment(variable);
    if (!value.empty() && value.front() == '/')
        return value;
    return home.empty() ? std::string() : platform::joinPath(home, fallback);
}

// A value of a desktop-entry style file: the string escapes, so that
// backslashes and line breaks survive the reading of the file.
std::string keyFileValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// A key the file manager reads in the desktop's language (desktop entries,
// KDE's service menus and Nemo's actions all look up "key[locale]" first):
// the English for any language, the Chinese for a Chinese desktop.
std::string localizedKey(const char* key, const EntryName& name)
{
    return std::string(key) + "=" + name.english + "\n" + key + "[zh_CN]=" + name.chinese + "\n";
}

std::string applicationEntry(const std::string& program)
{
    const std::string exec = desktopExecArgument(program);
    return "[Desktop Entry]\nType=Application\nVersion=1.4\nName=Dravik\n" + localizedKey("GenericName", kGenericName)
        + localizedKey("Comment", kOpenName) + "Icon=dravik\nExec=" + exec
        + " %F\n"
          "Terminal=false\n"
          "NoDisplay=true\n"
          "MimeType=application/octet-stream;\n"
          "Actions=compare;\n"
        + kShellMenuMarker + "\n\n[Desktop Action compare]\n" + localizedKey("Name", kCompareName) + "Exec=" + exec
        + " --compare %F\n";
}

// A KDE service menu with one action; requiredFiles 0 for any number.
std::string serviceMenu(const std::string& program, const char* action, const EntryName& name,
                        const char* arguments, int requiredFiles)
{
    std::string text = "[Desktop Entry]\nType=Service\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
                       "MimeType=all/allfiles;\nActions=";
    text += std::string(action) + ";\n";
    if (requiredFiles > 0)
        text += "X-KDE-RequiredNumberOfUrls=" + std::to_string(requiredFiles) + "\n";
    text += std::string(kShellMenuMarker) + "\n\n[Desktop Action " + action + "]\n" + localizedKey("Name", name)
        + "Icon=dravik\nExec=" + desktopExecArgument(program) + arguments + " %F\n";
    return text;
}

// A Nemo action; selection is "notnone" or the number of files it needs.
// Nemo splits Exec into words as a shell would, after putting the paths in
// place of %F: with EscapeSpaces it writes each path as one unquoted word
// (spaces, quotes and backslashes escaped), so %F stays outside our quotes.
std::string nemoAction(const std::string& program, const EntryName& name, const char* arguments,
                       const char* selection)
{
    return "[Nemo Action]\n" + localizedKey("Name", name) + localizedKey("Comment", name)
        + "Exec=" + keyFileValue(shellWord(program)) + arguments + " %F\nEscapeSpaces=true\nIcon-Name=dravik\nSelection="
        + selection + "\nExtensions=nodirs;\n" + kShellMenuMarker + "\n";
}

// A file-manager script: the chosen files are its arguments.
std::string script(const std::string& program, const char* arguments)
{
    return std::string("#!/bin/sh\n# ") + kShellMenuMarker
        + " (Dravik's context-menu setting writes this file and removes it when turned off)\nexec "
        + shellWord(program) + arguments + " \"$@\"\n";
}

// True when path names one of our files: small, readable, with the marker.
bool carriesMarker(const std::string& path)
{
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    if (!file.valid())
        return false;
    std::string text(kLargestOwnFile, '\0');
    const int64_t count = file.read(0, text.data(), kLargestOwnFile);
    if (count < 0 || count >= kLargestOwnFile)
        return false;
    text.resize(static_cast<size_t>(count));
    return text.find(kShellMenuMarker) != std::string::npos;
}

void writeOne(const ShellMenuFile& file, ShellMenuResult& result)
{
    if (platform::fileExists(file.path) && !carriesMarker(file.path)) {
        ++result.leftAlone;
        return;
    }
    const bool ok = platform::makeDirectories(platform::folderOf(file.path))
        && platform::replaceFileContents(file.path, file.content)
        && platform::setPermissions(file.path, file.executable ? 0755 : 0644);
    ++(ok ? result.written : result.failed);
}

void removeOne(const ShellMenuFile& file, ShellMenuResult& result)
{
    if (!platform::fileExists(file.path))
        return;
    if (!carriesMarker(file.path)) {
        ++result.leftAlone;
        return;
    }
    ++(platform::removeFile(file.path) ? result.removed : result.failed);
}

// The desktop caches its applications' MIME types; a stale cache would keep
// offering (or not yet offer) the entry. The cache is a file in the user's
// folder too: it is rebuilt only when an entry came or went.
void refreshApplications(const ShellMenuPlaces& places, ShellMenuResult& result)
{
    if (places.dataHome.empty() || result.written + result.removed == 0)
        return;
    const std::string folder = platform::joinPath(places.dataHome, "applications");
    const std::string tool = platform::findProgram("update-desktop-database", places.searchPath);
    if (!tool.empty() && platform::isDirectory(folder))
        result.cacheRefreshed = platform::startDetached({tool, "--quiet", folder});
}

}  // namespace

ShellMenuPlaces ShellMenuPlaces::current()
{
    const std::string home = platform::environment("HOME");
    ShellMenuPlaces places;
    places.dataHome = baseFolder("XDG_DATA_HOME", home, ".local/share");
    places.configHome = baseFolder("XDG_CONFIG_HOME", home, ".config");
    places.searchPath = platform::environment("PATH");
    return places;
}

std::vector<ShellMenuFile> shellMenuFiles(const std::string& program, const ShellMenuPlaces& places,
                                          UiLanguage language)
{
    std::vector<ShellMenuFile> files;
    auto add = [&files](const std::string& base, const char* folder, const std::string& name, std::string content,
                        bool executable) {
        if (!base.empty())
            files.push_back({platform::joinPath(platform::joinPath(base, folder), name), std::move(content), executable});
    };
    const std::string& data = places.dataHome;
    add(data, "applications", "dravik-open.desktop", applicationEntry(program), false);
    add(data, "kio/servicemenus", "dravik-open.desktop", serviceMenu(program, "open", kOpenName, "", 0), true);
    add(data, "kio/servicemenus", "dravik-compare.desktop",
        serviceMenu(program, "compare", kCompareName, " --compare", 2), true);
    add(data, "nemo/actions", "dravik-open.nemo_action", nemoAction(program, kOpenName, "", "notnone"), false);
    add(data, "nemo/actions", "dravik-compare.nemo_action", nemoAction(program, kCompareName, " --compare", "2"),
        false);
    for (const auto& [base, folder] : {std::pair{data, "nautilus/scripts"}, std::pair{places.configHome, "caja/scripts"}}) {
        add(base, folder, kOpenName.in(language), script(program, ""), true);
        add(base, folder, kCompareName.in(language), script(program, " --compare"), true);
    }
    return files;
}

ShellMenuResult registerShellMenu(bool on, const std::string& openProgram, const ShellMenuPlaces& places,
                                  UiLanguage language)
{
    ShellMenuResult result;
    std::set<std::string> handled;
    if (on) {
        for (const ShellMenuFile& file : shellMenuFiles(openProgram, places, language)) {
            writeOne(file, result);
            handled.insert(file.path);
        }
    }
    // The scripts' names depend on the language of the registration, which
    // may have changed since: every name either language gives is removed
    // (on: those of the other language only).
    for (const UiLanguage each : {UiLanguage::Chinese, UiLanguage::English})
        for (const ShellMenuFile& file : shellMenuFiles(openProgram, places, each))
            if (handled.insert(file.path).second)
                removeOne(file, result);
    refreshApplications(places, result);
    return result;
}

std::string desktopExecArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (char c : keyFileValue(quoted)) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

std::string shellWord(const std::string& argument)
{
    std::string out = "'";
    for (char c : argument)
        out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace desktop
