// own
#include "desktop/texteditor.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"

// standard
#include <cerrno>

namespace desktop {

namespace {

// Names tried before giving up: enough for any folder a person keeps.
constexpr int kMaxNameNumber = 1000;

// Splits on spaces and tabs only, with no quoting: runs of blanks collapse, and leading or
// trailing blanks give no empty words. For example, " vim  -p " gives {"vim", "-p"}, and an empty
// or all-blank text gives {}.
std::vector<std::string> splitOnBlanks(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            // The word is cleared after the move because a moved-from string is valid but
            // unspecified; without this, the next word could begin with leftover characters.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Number 1 gives the bare stem, so the first file is "New Text Document.txt" in English. Number 3
// gives "New Text Document (3).txt".
std::string textFileName(int number)
{
    // The name a desktop gives a new text document, so the user knows it.
    const std::string stem = localized("新建文本文档", "New Text Document");
    return number == 1 ? stem + ".txt" : stem + " (" + std::to_string(number) + ").txt";
}

std::string noEditorText(const std::string& visual)
{
    // A VISUAL of only blanks counts as not set, because it splits into no words. Any other value
    // is quoted whole, arguments included, in the second message.
    if (splitOnBlanks(visual).empty())
        return localized("找不到文本编辑器: PATH 中没有 xdg-open, 也没有设置环境变量 VISUAL.",
                         "No text editor found: xdg-open is not on the PATH, and the environment variable VISUAL is "
                         "not set.");
    return formatString(localized("找不到文本编辑器: PATH 中没有 xdg-open, 环境变量 VISUAL 指定的 \"%s\" 也找不到.",
                                  "No text editor found: xdg-open is not on the PATH, and \"%s\", which the "
                                  "environment variable VISUAL names, cannot be found either."),
                        visual);
}

}  // namespace

// xdg-open wins even when VISUAL is set. Only VISUAL's first word is looked up, and the other
// words are passed on as they stand. For example, VISUAL "gedit --new-window" without xdg-open
// gives {gedit's full path, "--new-window"}.
std::vector<std::string> textEditorCommand(const std::string& searchPath, const std::string& visual)
{
    const std::string opener = platform::findProgram("xdg-open", searchPath);
    if (!opener.empty())
        return {opener};
    std::vector<std::string> words = splitOnBlanks(visual);
    if (words.empty())
        return {};
    // The program word is replaced by its path on searchPath. An empty result means no such
    // program, and then no command is returned at all.
    words.front() = platform::findProgram(words.front(), searchPath);
    if (words.front().empty())
        return {};
    return words;
}

bool createNewTextFile(const std::string& folder, std::string& outPath)
{
    outPath.clear();
    // When the folder cannot be made, this returns false at once and outPath stays empty.
    if (!platform::makePrivateFolder(folder))
        return false;
    // CreateNew fails on any existing name, so an existing file is never opened or truncated.
    // Names 1 to kMaxNameNumber are tried in order.
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        const std::string path = platform::joinPath(folder, textFileName(number));
        platform::FileHandle file =
            platform::FileHandle::open(path, platform::Access::ReadWrite, platform::Disposition::CreateNew);
        if (file.valid()) {
            outPath = path;
            return true;
        }
        // Whatever holds the name (a file, a folder, a link) is left alone.
        if (file.lastError() != EEXIST && !platform::fileExists(path)) {
            platform::setLastError(file.lastError());
            return false;
        }
    }
    // All kMaxNameNumber names are taken, so this is reported as the name existing.
    platform::setLastError(EEXIST);
    return false;
}

bool startTextEditor(const ToolEnvironment& session)
{
    // The editor is found before the file is created, so a missing editor leaves no new file
    // behind.
    std::vector<std::string> command = textEditorCommand(session.searchPath, session.visual);
    if (command.empty()) {
        ShowMessage(noEditorText(session.visual), MessageWarning);
        return false;
    }
    std::string file;
    if (!createNewTextFile(session.textFolder, file)) {
        ShowMessage(formatString(localized("无法在 \"%s\" 中创建文本文件: %s.", "Cannot create a text file in \"%s\": %s."),
                                 session.textFolder, fileErrorText(platform::lastError())),
                    MessageError);
        return false;
    }
    // The file path is added as the last argument. It is a single element of the argument list, so
    // blanks in it cannot split it.
    command.push_back(file);
    if (!platform::startDetached(command)) {
        // The start failure is saved first, since removeFile may set its own last error.
        const int error = platform::lastError();
        // An empty file left behind would be harmless; the message is what matters.
        (void)platform::removeFile(file);
        ShowMessage(formatString(localized("无法启动文本编辑器 \"%s\": %s.", "Cannot start the text editor \"%s\": %s."),
                                 command.front(), fileErrorText(error)),
                    MessageError);
        return false;
    }
    return true;
}

}  // namespace desktop
